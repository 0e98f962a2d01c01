-- From structure 2103 back to 2102.
alter table SETTINGS drop METODIK;
alter table CONCLUSIONS drop METODIK, drop IZNOS_CALCTYPE, drop IZNOS_P1, drop IZNOS_P2, drop IZNOS_P3, drop IZNOS_P4;
alter table CONCL_PARTS drop KOL, drop IZNOS_CALCTYPE, drop IZNOS_P1, drop IZNOS_P2, drop IZNOS_P3, drop IZNOS_P4;
update SETTINGS set VERSION = 2102;

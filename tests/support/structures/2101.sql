-- From structure 2102 back to 2101.
alter table SETTINGS drop PROFILE_ID;
alter table AKTS drop ENGINE_ID;
alter table CONCLUSIONS drop CALC_GODN_OSTAT, drop GO_K_Z, drop GO_K_OP, drop MOD_COST_OLD;
alter table MOD_MOD drop WD_TYPE_ID, drop DOORS_CNT;
alter table PARTS drop FULL_NUM, add IS_USER smallint default 0;
update PARTS set IS_USER = iif(ID >= 10000000, 1, 0);
alter table PARTS_MONEY drop constraint PK_PARTS_MONEY;
alter table PARTS_MONEY drop SOURCE_ID;
drop table CONCL_GODN_OSTAT;
drop table CONVERT_COST;
update SETTINGS set VERSION = 2101;

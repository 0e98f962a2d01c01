-- From structure 2101 back to 2100, which kept the names of clients and experts in PERSONS.
alter table CONCL_PARTS drop KWEAR, drop NAME_MANUAL;
create table PERSONS (ID D_ID not null primary key, ADRESS_FULL_ID D_ID, F_NAME D_NAME, M_NAME D_NAME,
                      S_NAME D_NAME, INFO D_TEXT);
alter table CLIENTS add PERSONS_ID D_ID;
alter table EXPERTS add PERSONS_ID D_ID;
update CLIENTS set PERSONS_ID = 2 * ID;
update EXPERTS set PERSONS_ID = 2 * ID + 1;
insert into PERSONS select PERSONS_ID, ADRESS_FULL_ID, F_NAME, M_NAME, S_NAME, INFO from CLIENTS;
insert into PERSONS select PERSONS_ID, ADRESS_FULL_ID, F_NAME, M_NAME, S_NAME, INFO from EXPERTS;
alter table CLIENTS drop ADRESS_FULL_ID, drop F_NAME, drop M_NAME, drop S_NAME, drop INFO;
alter table EXPERTS drop ADRESS_FULL_ID, drop F_NAME, drop M_NAME, drop S_NAME, drop INFO;
update SETTINGS set VERSION = 2100;

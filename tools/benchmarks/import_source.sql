-- A source of the import: the demonstration database with {documents} more acts, each with a calculation,
-- damages, works, parts and materials. Added rows have ids from 100,000.

create table NUMBERS (N integer not null primary key);
insert into NUMBERS (N) values (0), (1), (2), (3), (4), (5), (6), (7), (8), (9);
insert into NUMBERS select T.N * 10 + U.N from NUMBERS T, NUMBERS U where T.N between 1 and 9 and U.N < 10;
insert into NUMBERS select T.N * 100 + U.N from NUMBERS T, NUMBERS U where T.N between 1 and 99 and U.N < 100;
insert into NUMBERS select T.N * 10000 + U.N from NUMBERS T, NUMBERS U where T.N between 1 and 9 and U.N < 10000;

insert into AKTS (ID, AKT_NUM, AKT_DATE, DTP_DATE, PRODUCE_DATE, EXPERTS_ID, OWNER_ID, MOD_MOD_ID, COLORS_ID,
                  GOS_NUM, CREATE_DATE, CREATE_USER)
select 100000 + N, 'А-' || N, date '2015-01-10' + N / 10, date '2015-01-01' + N / 10, date '2012-06-01',
       (select min(ID) from EXPERTS), (select min(ID) from CLIENTS), (select min(ID) from MOD_MOD),
       (select min(ID) from COLORS), 'А' || mod(N, 1000) || 'АА', current_timestamp, 'SYSDBA'
from NUMBERS where N < {documents};
insert into AKTS_DAMAGES (ID, AKTS_ID, PART_NUM, PART_NAME, DAMAGE, ACTION)
select 100000 + N, 100000 + mod(N, {documents}), '8403011', 'Крыло переднее левое ' || N, 'вмятина', 'ремонт'
from NUMBERS where N < 4 * {documents};
insert into AKTS_WORKS (ID, AKTS_ID, KOMPLEX_ID, WORK_NUM_ID, NORM, NAME, PART_NAME)
select 100000 + N, 100000 + mod(N, {documents}), (select min(ID) from KOMPLEX), 30, 1.5, 'Крыло - замена ' || N,
       'Крыло переднее левое'
from NUMBERS where N < 4 * {documents};

insert into CONCLUSIONS (ID, AKTS_ID, NUM_CONCL, CONCL_DATE, EXPERTS_ID, MONEY_ID, SHOW_MONEY_ID, CREATE_DATE,
                         CREATE_USER)
select 100000 + N, 100000 + N, 'К-' || N, date '2015-01-12' + N / 10, (select min(ID) from EXPERTS), 1, 1,
       current_timestamp, 'SYSDBA'
from NUMBERS where N < {documents};
insert into CONCL_WORKS (ID, CONCLUSIONS_ID, KOMPLEX_ID, WORK_NUM_ID, NORM, NORM_BASE, NAME, PART_NAME)
select 100000 + N, 100000 + mod(N, {documents}), (select min(ID) from KOMPLEX), 30, 1.5, 1.5,
       'Крыло - замена ' || N, 'Крыло переднее левое'
from NUMBERS where N < 8 * {documents};
insert into CONCL_PARTS (ID, CONCL_ID, PARTS_ID, CHN, NAME, COST, KOL, IZNOS_CALCTYPE)
select 100000 + N, 100000 + mod(N, {documents}), (select min(ID) from PARTS), '8403011',
       'Крыло переднее левое ' || N, 1000 + N, 1, -1
from NUMBERS where N < 6 * {documents};
insert into CONCL_MATS (ID, CONCL_ID, MATERIALS_ID, UNIT_CODES_ID, NAME, QUANTITY, COST)
select 100000 + N, 100000 + mod(N, {documents}), (select min(ID) from MATERIALS), 4, 'Эмаль ' || N, 0.2, 3680
from NUMBERS where N < 3 * {documents};
insert into GROUP_WORKS_CONCL_MONEY (CONCLUSIONS_ID, GROUP_WORKS_ID, COST)
select C.ID, G.ID, 900 from CONCLUSIONS C, GROUP_WORKS G where C.ID >= 100000;

drop table NUMBERS;

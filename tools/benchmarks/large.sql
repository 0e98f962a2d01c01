-- Turns the demonstration database into a large office's. Added rows have ids from 100,000.

create table NUMBERS (N integer not null primary key);
insert into NUMBERS (N) values (0), (1), (2), (3), (4), (5), (6), (7), (8), (9);
insert into NUMBERS select T.N * 10 + U.N from NUMBERS T, NUMBERS U where T.N between 1 and 9 and U.N < 10;
insert into NUMBERS select T.N * 100 + U.N from NUMBERS T, NUMBERS U where T.N between 1 and 99 and U.N < 100;
insert into NUMBERS select T.N * 10000 + U.N from NUMBERS T, NUMBERS U where T.N between 1 and 19 and U.N < 10000;

-- Ten modifications of one model, 9001 to 9010.
insert into MODELS (ID, FIRMS_ID, NAME, NAME2, NOTE) select 9000, min(ID), 'Большая', '', '' from FIRMS;
insert into MOD_MOD (ID, MODELS_ID, NAME, VEH_TYPE_ID, WD_TYPE_ID, DOORS_CNT)
select 9001 + N, 9000, 'Большая ' || (N + 1), 1, 1, 4 from NUMBERS where N < 10;

-- 200,000 parts, 20,000 to a modification, each priced in roubles and in dollars.
-- The name of every tenth one holds "кронштейн".
insert into PARTS (ID, CHNMOD, CHN, CHNSYF, FULL_NUM, NAME)
select 100000 + N, '9000', 1000000 + N * 41, '01', '',
       iif(mod(N, 10) = 0, 'кронштейн крепления панели ', 'накладка облицовки боковины ') || N
from NUMBERS;
insert into PARTS_MOD (PARTS_ID, MOD_MOD_ID) select 100000 + N, 9001 + mod(N, 10) from NUMBERS;
insert into PARTS_MONEY (PARTS_ID, MONEY_ID, SOURCE_ID, COST_0, DATE_0)
select 100000 + N, 1, 1, 100 + mod(N, 9000), date '2020-01-15' from NUMBERS;
insert into PARTS_MONEY (PARTS_ID, MONEY_ID, SOURCE_ID, COST_0, DATE_0)
select 100000 + N, 2, 1, 2 + mod(N, 120), date '2020-01-15' from NUMBERS;

-- 50,000 works; 20,000 have hours on modification 9001, the others on 9002.
insert into KOMPLEX (ID, MODELS_ID, WORKS_NUM_ID, NUM_OP, CHN, PARTS_NAME, NAME, NOTE, IMG_LINK, IMG_POS)
select 100000 + N, 9000, 21, N, 1000000 + N * 41, 'панель боковины ' || N, 'снятие и установка', '', '', ''
from NUMBERS where N < 50000;
insert into KOMP_MOD (KOMPLEX_ID, MOD_MOD_ID, NORM)
select 100000 + N, iif(N < 20000, 9001, 9002), 0.1 * (1 + mod(N, 40)) from NUMBERS where N < 50000;

-- 20,000 clients, each with an address, an act and a calculation.
insert into ADRESS_FULL (ID, COUNTRY_ID, CITIES_ID, STREETS_ID, HOUSE_NUM, FLATE_NUM, PHONES)
select 100000 + N, (select min(ID) from COUNTRY), (select min(ID) from CITIES), (select min(ID) from STREETS),
       1 + mod(N, 150), 1 + mod(N, 90), '+7 000 ' || (1000000 + N)
from NUMBERS where N < 20000;
insert into CLIENTS (ID, S_NAME, F_NAME, M_NAME, INFO, ADRESS_FULL_ID)
select 100000 + N, 'Примеров-' || mod(N * 7919, 20000), 'Иван', 'Петрович', '', 100000 + N
from NUMBERS where N < 20000;
insert into AKTS (ID, AKT_NUM, AKT_DATE, DTP_DATE, PRODUCE_DATE, EXPERTS_ID, OWNER_ID, MOD_MOD_ID, GOS_NUM,
                  CREATE_DATE, CREATE_USER)
select 100000 + N, 'А-' || N, date '2015-01-10' + N / 10, date '2015-01-01' + N / 10, date '2012-06-01',
       (select min(ID) from EXPERTS), 100000 + N, 9001, 'А' || mod(N, 1000) || 'АА', current_timestamp, 'SYSDBA'
from NUMBERS where N < 20000;
insert into CONCLUSIONS (ID, AKTS_ID, NUM_CONCL, CONCL_DATE, EXPERTS_ID, MONEY_ID, SHOW_MONEY_ID, CREATE_DATE,
                         CREATE_USER)
select 100000 + N, 100000 + N, 'К-' || N, date '2015-01-12' + N / 10, (select min(ID) from EXPERTS), 1, 1,
       current_timestamp, 'SYSDBA'
from NUMBERS where N < 20000;

alter sequence GEN_ADRESS_FULL_ID restart with 200000;
alter sequence GEN_CLIENTS_ID restart with 200000;
alter sequence GEN_AKTS_ID restart with 200000;
alter sequence GEN_CONCLUSIONS_ID restart with 200000;

-- Calculation 100000 is a long one: 300 works and 200 parts.
insert into CONCL_WORKS (ID, CONCLUSIONS_ID, KOMPLEX_ID, WORK_NUM_ID, NORM, NORM_BASE, NUM_OP, NAME, PART_NAME)
select 100000 + N, 100000, 100000 + N, decode(mod(N, 4), 0, 21, 1, 30, 2, 41, 71), 1.5, 1.5, N,
       'Панель боковины ' || N || ' - снятие и установка', 'Панель боковины ' || N
from NUMBERS where N < 300;
insert into CONCL_PARTS (ID, CONCL_ID, PARTS_ID, COST, KOL, IZNOS_CALCTYPE, FULL_NUM, NAME)
select 100000 + N, 100000, 100000 + N, 100 + N, 1, -1, '9000-' || N, 'Кронштейн ' || N from NUMBERS where N < 200;
insert into GROUP_WORKS_CONCL_MONEY (CONCLUSIONS_ID, GROUP_WORKS_ID, COST) select 100000, ID, 900 from GROUP_WORKS;
alter sequence GEN_CONCL_WORKS_ID restart with 200000;
alter sequence GEN_CONCL_PARTS_ID restart with 200000;

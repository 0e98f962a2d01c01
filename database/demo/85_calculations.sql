-- Demonstration data: calculations. All figures are invented and not for real valuations.
--
-- 1: a young car, with loss of marketable value and both approaches to market value.
-- 2: priced in dollars and shown in roubles, with wear by mileage.
-- 3: a total loss, with salvage value.

insert into CONCLUSIONS (ID, AKTS_ID, NUM_CONCL, CONCL_DATE, DOGOVORS_ID, EXPERTS_ID, MONEY_ID, SHOW_MONEY_ID, SHOW_RATE,
                         K_WORK, K_METAL, K_UNITS, K_SMALL_PARTS, K_DOP_MATS, METODIK, IZNOS_CALCTYPE, IZNOS_P3,
                         MOD_COST_OLD, MODE_MOD_COST, COST_DOP_OBORUD, CALC_GODN_OSTAT, GO_K_OP) values
(1, 1, 'К-2024/001', '2024-09-18', 1,    1, 1, 1, 1,  1,    1.2, 1,    2, 5, 1, 4, 0, 930000, 3, 18000, 0, 0),
(2, 2, 'К-2024/002', '2024-10-11', 2,    2, 2, 1, 92, 1.08, 1.2, 1.05, 2, 5, 0, 2, 4, 20500,  0, 0,     0, 0),
(3, 3, 'К-2024/003', '2024-11-12', null, 1, 1, 1, 1,  1.2,  1,   1,    2, 5, 1, 4, 0, 160000, 1, 0,     1, 0.75);

-- The wear parameters are the age in years and the mileage in thousand km.
merge into CONCLUSIONS C
using AKTS A on A.ID = C.AKTS_ID
when matched then update set
    IZNOS_P1 = datediff(month, A.PRODUCE_DATE, A.DTP_DATE) / 12e0,
    IZNOS_P2 = A.ACT_PROBEG / 1000,
    MOD_MOD_COST = (select COST_0 from MOD_MOD_MONEY where MOD_MOD_ID = A.MOD_MOD_ID and MONEY_ID = C.MONEY_ID),
    CREATE_DATE = C.CONCL_DATE + time '12:00', CREATE_USER = 'SYSDBA', MODIFY_USER = '';

-- Wear by the formulas of the two kinds, with the coefficients of these vehicles.
update CONCLUSIONS set K_WEAR = 100 * (1 - exp(-(0.05 * IZNOS_P1 + 0.0025 * IZNOS_P2))) where ID in (1, 3);
update CONCLUSIONS set K_WEAR = (6 * IZNOS_P1 + 0.25 * (IZNOS_P2 - 32 * IZNOS_P1)) * 1.075 where ID = 2;

insert into GROUP_WORKS_CONCL_MONEY (CONCLUSIONS_ID, GROUP_WORKS_ID, COST)
select C.ID, R.GROUP_WORKS_ID, R.COST_0
from CONCLUSIONS C
join GROUP_WORKS_MONEY R on R.MONEY_ID = C.MONEY_ID and R.PROFILE_ID = 1;

-- Works beyond those of the act.
insert into CONCL_WORKS (ID, CONCLUSIONS_ID, KOMPLEX_ID, PARENT_KOMPLEX_ID, PARENT_WORK_ID, PARTS_ID) values
(1, 1, 1003, null, null, null), -- Кузов - мойка перед ремонтом
(2, 1, 1002, null, null, null), -- Кузов - контроль геометрии
(3, 1, 1001, 1002, 2, null);

merge into CONCL_WORKS W
using (select R.ID, K.SOURCE_DOCS_ID, K.IS_KOMPLEX, K.NUM_OP, K.CHN, K.PARTS_NAME, K.NAME, K.NOTE, K.WORKS_NUM_ID,
              coalesce(L.OP_CNT, 1) as OP_CNT, coalesce(L.PROCENT, 1) as PROCENT,
              N.NORM * coalesce(L.OP_CNT * L.PROCENT * (1 - L.INCL), 1) as HOURS
       from CONCL_WORKS R
       join CONCLUSIONS C on C.ID = R.CONCLUSIONS_ID
       join AKTS A on A.ID = C.AKTS_ID
       join KOMPLEX K on K.ID = R.KOMPLEX_ID
       join KOMP_MOD N on N.KOMPLEX_ID = K.ID and N.MOD_MOD_ID = A.MOD_MOD_ID
       left join KOMP_LIST L on L.PARENT = R.PARENT_KOMPLEX_ID and L.CHILD = K.ID) S
on S.ID = W.ID
when matched then update set
    SOURCE_DOCS_ID = S.SOURCE_DOCS_ID, WORK_NUM_ID = S.WORKS_NUM_ID, IS_KOMPLEX = S.IS_KOMPLEX,
    NUM_OP = S.NUM_OP, CHN = S.CHN, PART_NAME = S.PARTS_NAME, NAME = S.PARTS_NAME || ' - ' || S.NAME,
    NAME_USER = '', NOTE = S.NOTE, OP_CNT = S.OP_CNT, PROCENT = S.PROCENT, NORM = S.HOURS, NORM_BASE = S.HOURS;

-- The parts that the act's works replace, under the ids of those works,
insert into CONCL_PARTS (ID, CONCL_ID, PARTS_ID)
select W.ID, C.ID, W.PARTS_ID
from CONCLUSIONS C
join AKTS_WORKS W on W.AKTS_ID = C.AKTS_ID
where W.PARTS_ID is not null;

-- and those added by hand.
insert into CONCL_PARTS (ID, CONCL_ID, PARTS_ID, KOL, COST_MANUAL) values
(101, 1, 1019, 1, 0), -- Кронштейн переднего бампера левый
(102, 1, 1098, 1, 650), -- Эмблема решётки радиатора
(103, 3, 1058, 2, 0); -- Щётка стеклоочистителя

merge into CONCL_PARTS R
using PARTS P on P.ID = R.PARTS_ID
when matched then update set
    CHNMOD = P.CHNMOD, CHN = P.CHN, CHNSYF = P.CHNSYF, NAME = P.NAME, NAME_MANUAL = '',
    FULL_NUM = coalesce(P.FULL_NUM, P.CHNMOD || '-' || P.CHN || coalesce('-' || nullif(P.CHNSYF, ''), '')),
    COST = coalesce((select M.COST_0 from PARTS_MONEY M
                     join CONCLUSIONS C on C.MONEY_ID = M.MONEY_ID
                     where C.ID = R.CONCL_ID and M.PARTS_ID = P.ID and M.SOURCE_ID = 1), 0);

-- The bumper of calculation 1 wears as a plastic part.
update CONCL_PARTS set IZNOS_CALCTYPE = 8, IZNOS_P1 = 3.5, KWEAR = 100 * (1 - exp(-0.1 * 3.5))
where CONCL_ID = 1 and PARTS_ID = 1016;

-- The materials of the act's operations.
insert into CONCL_MATS (ID, CONCL_ID, MATERIALS_ID, UNIT_CODES_ID, NAME, PART_NUM, PART_NAME, QUANTITY, COST)
select row_number() over (order by W.ID, M.ID),
       C.ID, M.ID, M.UNIT_CODES_ID, M.NAME, W.CHN, W.PART_NAME, O.QUANTITY, P.COST_0
from CONCLUSIONS C
join AKTS A on A.ID = C.AKTS_ID
join AKTS_WORKS W on W.AKTS_ID = A.ID
join MAT_OPER O on O.KOMPLEX_ID = W.KOMPLEX_ID and O.MOD_MOD_ID = A.MOD_MOD_ID
join MATERIALS M on M.ID = O.MATERIALS_ID
join MAT_MONEY P on P.MATERIALS_ID = M.ID and P.MONEY_ID = C.MONEY_ID;

insert into CONCL_MOD_COST (ID, CONCL_ID, MODEL, SOURCE, COST) values
(1, 1, 'Светлояр Иволга 1.6 седан, 2021 г., 54 000 км', 'Автосалон «Верста»', 955000),
(2, 1, 'Светлояр Иволга 1.6 седан, 2021 г., 63 000 км', 'Газета «Озёрный вестник», № 37', 925000),
(3, 1, 'Светлояр Иволга 1.6 седан, 2020 г., 71 000 км', 'Частное объявление', 910000),
(4, 3, 'Светлояр Иволга 1.4 хэтчбек, 2010 г., 175 000 км', 'Газета «Озёрный вестник», № 45', 168000),
(5, 3, 'Светлояр Иволга 1.4 хэтчбек, 2010 г., 198 000 км', 'Частное объявление', 149000),
(6, 3, 'Светлояр Иволга 1.4 хэтчбек, 2011 г., 190 000 км', 'Автосалон «Верста»', 163000);

-- What is left of the three-door car; the shell and the engine count in part.
insert into CONCL_GODN_OSTAT (CONCL_ID, GODN_OSTAT_ID, KOEF, PROCENT)
select 3, ID, decode(ID, 1, 0.25, 13, 0.8, 1), decode(ID, 1, 0.25, 13, 0.8, 1) * iif(PROCENT2 > 0, PROCENT2, PROCENT1)
from GODN_OSTAT
where ID in (1, 2, 3, 7, 8, 11, 13, 14, 15, 16, 17, 20, 21);

alter sequence GEN_CONCLUSIONS_ID restart with 3;
alter sequence GEN_CONCL_WORKS_ID restart with 3;
alter sequence GEN_CONCL_PARTS_ID restart with 103;
alter sequence GEN_CONCL_MATS_ID restart with 100;
alter sequence GEN_CONCL_MOD_COST_ID restart with 6;

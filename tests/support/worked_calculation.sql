-- On the demonstration database: act and calculation 900, whose figures were computed by hand.
delete from KOEF_UTS;
insert into KOEF_UTS (A_BEG, A_END, B_BEG, B_END, Y_BEG, Y_END, KOEF) values
(0, 20, 0, 50, 2, 3, 2.2), (0, 20, 0, 50, 3, 4, 1.4), (0, 20, 50, 100, 3, 4, 3.3);

insert into AKTS (ID, AKT_NUM, MOD_MOD_ID, PRODUCE_DATE, DTP_DATE, AKT_DATE, EXPERTS_ID, OWNER_ID, GOS_NUM) values
(900, 'А-900', 1, '2008-03-01', '2011-09-20', '2011-09-22', 1, 1, 'А900АА 00');
insert into CONCLUSIONS (ID, AKTS_ID, NUM_CONCL, CONCL_DATE, EXPERTS_ID, MONEY_ID, SHOW_MONEY_ID, SHOW_RATE, K_WORK, K_METAL,
    K_UNITS, K_MATS, K_SMALL_PARTS, K_DOP_MATS, K_WEAR, MOD_MOD_COST, MOD_COST_OLD, COST_DOP_OBORUD, COST_FUNK_USTAR,
    MODE_MOD_COST, CALC_GODN_OSTAT, GO_K_Z, GO_K_OP) values
(900, 900, 'К-900', '2011-09-25', 1, 2, 1, 30, 1.1, 1.2, 1.05, 1.1, 2, 5, 27.747265, 14000, 10000, 200, 100, 3, 1, 0.7, 0);
insert into GROUP_WORKS_CONCL_MONEY (CONCLUSIONS_ID, GROUP_WORKS_ID, COST) values (900, 1, 20), (900, 2, 25);

-- Work codes 29, 40 and 70.
insert into AKTS_WORKS (ID, AKTS_ID, WORK_NUM_ID, NORM, NORM_BASE, NAME) values
(9001, 900, 30, 2, 2, 'Бампер передний - замена');
insert into CONCL_WORKS (ID, CONCLUSIONS_ID, WORK_NUM_ID, NORM, NORM_BASE, COST_WORK, NAME) values
(9001, 900, 41, 3, 2.5, 22, 'Капот - ремонт'), (9002, 900, 71, 4, 4, 0, 'Капот - окраска');
insert into CONCL_PARTS (ID, CONCL_ID, COST, COST_MANUAL, KOL, IZNOS_CALCTYPE, KWEAR, NAME) values
(9001, 900, 200, 0, 2, -1, 0, 'Фара'), (9002, 900, 120, 150, 1, 1, 29.531191, 'Бампер передний');
insert into CONCL_MATS (ID, CONCL_ID, COST, QUANTITY, UNIT_CODES_ID, NAME, PART_NAME) values
(9001, 900, 40, 1.5, 2, 'Эмаль', 'Капот');
insert into CONCL_MOD_COST (ID, CONCL_ID, COST, MODEL) values (9001, 900, 9800, 'Первый'), (9002, 900, 10400, 'Второй');
insert into CONCL_GODN_OSTAT (CONCL_ID, GODN_OSTAT_ID, PROCENT) values (900, 1, 30), (900, 13, 15);

-- What a user adds to a database: a currency, a part, a material and a price source of the user's own,
-- used by a calculation and by the settings, and a colour and an item of equipment that the target lacks.
insert into MONEY (ID, SHORT_NAME, NAME, SYMBOL) values (gen_id(GEN_MONEY_ID, 1), 'тнг.', 'Тенге', 'KZT');
insert into CURS_MONEY (MONEY_ID, CURS_MONEY_ID, CURS_DATE, CURS) values (10, 1, '2024-09-01', 0.19);
insert into CURS_MONEY (MONEY_ID, CURS_MONEY_ID, CURS_DATE, CURS) values (2, 1, '2024-09-01', 91.5);
insert into CONVERT_COST (DST_MONEY_ID, POS, SRC_MONEY_ID, PERCENT, COEF) values (10, 1, 1, 0, 0.19);
-- A rule that the source no longer has.
delete from CONVERT_COST where DST_MONEY_ID = 2;
insert into PARTS (ID, CHNMOD, CHN, CHNSYF, NAME) values (gen_id(GEN_PARTS_ID, 1), 'USR', '9000001', '', 'Кронштейн собственный');
insert into MATERIALS (ID, GROUP_ID, UNIT_CODES_ID, NAME, FULL_NAME, IS_USER, FLOW) values (gen_id(GEN_MATERIALS_ID, 1), 1, 4, 'Грунт собственный', 'Грунт собственный', 1, 0.1);
insert into MAT_MONEY (MATERIALS_ID, MONEY_ID, COST_0) values (41, 10, 5000);
insert into PRICE_SOURCE (ID, NAME, NOTE, URL, MONEY_ID) values (gen_id(GEN_PRICE_SOURCE_ID, 1), 'Мой поставщик', '', '', 10);
insert into PARTS_MONEY (PARTS_ID, MONEY_ID, SOURCE_ID, COST_0) values (10000000, 10, 10001, 12000);
insert into CONCL_PARTS (ID, CONCL_ID, PARTS_ID, CHNMOD, CHN, NAME, COST) values (gen_id(GEN_CONCL_PARTS_ID, 1), 1, 10000000, 'USR', '9000001', 'Кронштейн собственный', 12000);
insert into CONCL_MATS (ID, CONCL_ID, MATERIALS_ID, UNIT_CODES_ID, NAME, QUANTITY, COST) values (gen_id(GEN_CONCL_MATS_ID, 1), 1, 41, 4, 'Грунт собственный', 0.5, 5000);
update CONCLUSIONS set MONEY_ID = 10 where ID = 3;
update SETTINGS set MONEY_ID = 10, KOEF_PARTS = 1.25;
insert into COLORS (ID, NAME) values (999, 'Только в источнике');
update AKTS set COLORS_ID = 999 where ID = 1;
insert into EXTRAS (ID, NAME) values (999, 'Только в источнике');
insert into AKTS_EXTRAS (AKTS_ID, EXTRAS_ID) values (1, 999);
insert into AKTS_PHOTOS (ID, AKTS_ID, NOTE, PHOTO) values (gen_id(GEN_AKTS_PHOTOS_ID, 1), 1, 'Без снимка', null);
insert into COUNTRY (ID, NAME) values (gen_id(GEN_COUNTRY_ID, 1), 'страна источника');
-- A work whose parent comes after it.
insert into CONCL_WORKS (ID, CONCLUSIONS_ID, NAME, NORM) values (5000, 2, 'Родительская работа', 1.5);
insert into CONCL_WORKS (ID, CONCLUSIONS_ID, NAME, NORM, PARENT_WORK_ID) values (4000, 2, 'Дочерняя работа', 0.5, 5000);

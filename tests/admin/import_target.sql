-- The target's own rows under the same identifiers as the source's.
insert into MONEY (ID, SHORT_NAME, NAME, SYMBOL) values (gen_id(GEN_MONEY_ID, 1), 'сом', 'Сом', 'KGS');
insert into CONVERT_COST (DST_MONEY_ID, POS, SRC_MONEY_ID, PERCENT, COEF) values (10, 0, 1, 0, 0.14);
insert into PARTS (ID, CHNMOD, CHN, CHNSYF, NAME) values (gen_id(GEN_PARTS_ID, 1), 'TGT', '8000001', '', 'Деталь цели');
insert into MATERIALS (ID, GROUP_ID, UNIT_CODES_ID, NAME, FULL_NAME, IS_USER, FLOW) values (gen_id(GEN_MATERIALS_ID, 1), 1, 4, 'Материал цели', 'Материал цели', 1, 0);
insert into PRICE_SOURCE (ID, NAME, NOTE, URL, MONEY_ID) values (gen_id(GEN_PRICE_SOURCE_ID, 1), 'Поставщик цели', '', '', 10);
insert into COUNTRY (ID, NAME) values (gen_id(GEN_COUNTRY_ID, 1), 'СТРАНА ИСТОЧНИКА');

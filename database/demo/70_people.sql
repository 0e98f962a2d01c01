-- Demonstration data: firms, experts, clients and contracts.
-- Every person, firm, town and telephone number is invented.

insert into COUNTRY (ID, NAME) values
(1, 'Россия');

insert into REGIONS (ID, NAME) values
(1, 'Приозёрная область');

insert into CITIES (ID, NAME) values
(1, 'Верхнеозёрск'),
(2, 'Старые Ключи');

insert into STREETS (ID, NAME) values
(1, 'ул. Каретная'),
(2, 'ул. Липовая'),
(3, 'пр. Мастеров'),
(4, 'пер. Речной'),
(5, 'Складской проезд');

insert into POSTS (ID, NAME) values
(1, 'Ведущий эксперт'),
(2, 'Эксперт-техник'),
(3, 'Директор'),
(4, 'Начальник гаража'),
(5, 'Юрисконсульт');

insert into ADRESS_FULL (ID, COUNTRY_ID, REGIONS_ID, CITIES_ID, STREETS_ID, HOUSE_NUM, HOUSE_DOP, FLATE_NUM, OFFICE_NUM, PHONES) values
(1, 1, 1, 1, 1, '12', '2', '', '305', '+7 (000) 555-01-00'),
(2, 1, 1, 1, 5, '4', '', '', '1', '+7 (000) 555-02-00'),
(3, 1, 1, 1, 3, '27', '', '', '14', '+7 (000) 555-03-00'),
(4, 1, 1, 1, 2, '8', '', '41', '', '+7 (000) 555-01-01'),
(5, 1, 1, 1, 3, '63', '1', '118', '', '+7 (000) 555-01-02'),
(6, 1, 1, 1, 2, '19', '', '56', '', '+7 (000) 555-11-21'),
(7, 1, 1, 1, 5, '4', '', '', '1', '+7 (000) 555-02-01'),
(8, 1, 1, 2, 4, '3', '', '', '', '+7 (000) 555-13-47'),
(9, 1, 1, 1, 1, '45', '3', '7', '', '+7 (000) 555-14-90'),
(10, 1, 1, 1, 5, '4', '', '', '2', '+7 (000) 555-02-02');

insert into FIRM_EXE (ID, NAME, FULL_NAME, ADRESS_FULL_ID) values
(1, 'ООО «Демо-Экспертиза»', 'Общество с ограниченной ответственностью «Демо-Экспертиза»', 1);

insert into FIRM_CLIENT (ID, NAME, FULL_NAME, ADRESS_FULL_ID) values
(1, 'ООО «Озёрный извоз»', 'Общество с ограниченной ответственностью «Озёрный извоз»', 2),
(2, 'АО «Тихая пристань»', 'Акционерное страховое общество «Тихая пристань»', 3);

insert into EXPERTS (ID, S_NAME, F_NAME, M_NAME, FIRM_EXE_ID, POSTS_ID, ADRESS_FULL_ID, INFO) values
(1, 'Верстаков', 'Андрей', 'Николаевич', 1, 1, 4, 'Инженер-механик, стаж экспертной работы 14 лет'),
(2, 'Рессорина', 'Ольга', 'Павловна', 1, 2, 5, 'Инженер-механик, стаж экспертной работы 6 лет');

insert into CLIENTS (ID, S_NAME, F_NAME, M_NAME, FACE, FIRM_CLIENT_ID, POSTS_ID, ADRESS_FULL_ID, INFO) values
(1, 'Ясенев', 'Пётр', 'Ильич', 0, null, null, 6, 'Паспорт 00 00 № 000101'),
(2, 'Бубенцов', 'Глеб', 'Аркадьевич', 1, 1, 3, 7, 'Действует на основании устава'),
(3, 'Ёлочкина', 'Марина', 'Сергеевна', 0, null, null, 8, 'Паспорт 00 00 № 000103'),
(4, 'Журавушкин', 'Денис', 'Олегович', 0, null, null, 9, 'Паспорт 00 00 № 000104'),
(5, 'Колесов', 'Тимур', 'Маратович', 1, 1, 4, 10, 'Доверенность № 7 от 15.01.2024'),
(6, 'Полисова', 'Анна', 'Викторовна', 1, 2, 5, null, 'Представитель страховщика');

insert into DOGOVORS (ID, NUM_DOG, NAME, CLIENTS_ID, FIRM_EXE_ID, MONEY_ID, WR_DATE, BEGIN_DATE, END_DATE, HONORAR, COST, PRICE, TEXT) values
(1, 'Д-2024/01', 'Договор об оценке ущерба', 1, 1, 1, '2024-09-16', '2024-09-16', '2024-10-16', 5000, 500, 5500,
 'Исполнитель обязуется осмотреть повреждённый автомобиль Заказчика, определить стоимость восстановительного ремонта и утрату товарной стоимости и передать отчёт в течение пяти рабочих дней со дня осмотра. Заказчик обязуется предоставить автомобиль и документы на него и оплатить услуги.'),
(2, 'Д-2024/02', 'Договор на обслуживание автопарка', 2, 1, 1, '2024-10-01', '2024-10-01', '2025-09-30', 48000, 6000, 54000,
 'Исполнитель по заявкам Заказчика осматривает повреждённые транспортные средства и составляет калькуляции стоимости их ремонта. Осмотр проводится на территории Заказчика не позднее двух рабочих дней со дня заявки.');

alter sequence GEN_COUNTRY_ID restart with 1;
alter sequence GEN_REGIONS_ID restart with 1;
alter sequence GEN_CITIES_ID restart with 2;
alter sequence GEN_STREETS_ID restart with 5;
alter sequence GEN_POSTS_ID restart with 5;
alter sequence GEN_ADRESS_FULL_ID restart with 10;
alter sequence GEN_FIRM_EXE_ID restart with 1;
alter sequence GEN_FIRM_CLIENT_ID restart with 2;
alter sequence GEN_EXPERTS_ID restart with 2;
alter sequence GEN_CLIENTS_ID restart with 6;
alter sequence GEN_DOGOVORS_ID restart with 2;

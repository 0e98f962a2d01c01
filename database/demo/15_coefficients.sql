-- Demonstration data: depreciation norms and loss of marketable value.
-- The figures are invented and not for real valuations.

-- A row without figures is a heading. A parent's id is below its children's.
insert into NORMA (ID, PARENT_ID, AFTER_2002, NAME, NORMA, NORMA_KM) values
(1, null, 0, 'Автомобили легковые', 0, 0),
(2, 1, 0, 'Особо малого класса', 17, 0),
(3, 1, 0, 'Малого класса', 0, 0),
(4, 3, 0, 'Общего назначения', 13.5, 0),
(5, 3, 0, 'Такси', 0, 0.4),
(6, 1, 0, 'Среднего класса', 10.5, 0),
(7, null, 0, 'Автомобили грузовые', 0, 0),
(8, 7, 0, 'Грузоподъёмностью до 2 т', 13, 0),
(9, 7, 0, 'Грузоподъёмностью свыше 2 т', 0, 0.3),
(10, null, 0, 'Автобусы', 0, 0),
(11, 10, 0, 'Малого класса', 9.5, 0),
(12, 10, 0, 'Маршрутные', 0, 0.2),
(13, null, 0, 'Мотоциклы и мотороллеры', 19, 0),
(101, null, 1, 'Автомобили легковые', 0, 0),
(102, 101, 1, 'С двигателем до 1,8 л', 0, 0),
(103, 102, 1, 'Общего назначения', 16, 0),
(104, 102, 1, 'Такси и прокат', 8, 0.2),
(105, 101, 1, 'С двигателем свыше 1,8 л', 12.5, 0),
(106, null, 1, 'Автомобили грузовые', 0, 0),
(107, 106, 1, 'Грузоподъёмностью до 3,5 т', 15, 0),
(108, 106, 1, 'Грузоподъёмностью свыше 3,5 т', 6, 0.1),
(109, null, 1, 'Автобусы', 0, 0),
(110, 109, 1, 'Длиной до 7,5 м', 15, 0),
(111, 109, 1, 'Длиной свыше 7,5 м', 0, 0.2),
(112, null, 1, 'Мотоциклы и мотороллеры', 22, 0);

update NORMA set NOTE = 'Демонстрационные данные';

-- Every combination of the three ranges; the coefficient is the sum of their terms.
-- An age range is open below, so the first one starts under 0.
insert into KOEF_UTS (A_BEG, A_END, B_BEG, B_END, Y_BEG, Y_END, KOEF)
select A.LO, A.HI, B.LO, B.HI, Y.LO, Y.HI, A.TERM + B.TERM + Y.TERM
from (select 0, 20, 0.0 from RDB$DATABASE union all
      select 20, 40, 0.5 from RDB$DATABASE union all
      select 40, 70, 1.0 from RDB$DATABASE union all
      select 70, 1000000, 1.5 from RDB$DATABASE) A (LO, HI, TERM)
cross join
     (select 0, 50, 0.0 from RDB$DATABASE union all
      select 50, 100, 0.3 from RDB$DATABASE union all
      select 100, 1000000, 0.6 from RDB$DATABASE) B (LO, HI, TERM)
cross join
     (select -1, 1, 2.6 from RDB$DATABASE union all
      select 1, 2, 2.2 from RDB$DATABASE union all
      select 2, 3, 1.8 from RDB$DATABASE union all
      select 3, 4, 1.4 from RDB$DATABASE union all
      select 4, 5, 1.0 from RDB$DATABASE) Y (LO, HI, TERM);

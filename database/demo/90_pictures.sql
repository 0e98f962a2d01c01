-- Demonstration data: pictures. All are drawings of invented vehicles.
-- png() and jpeg() render a drawing at its own size and give the file's bytes.

update MOD_MOD set PICTURE = png('pictures/sedan.svg') where ID = 1;
update MOD_MOD set PICTURE = png('pictures/hatchback.svg') where ID = 2;
update MOD_MOD set PICTURE = png('pictures/estate.svg') where ID = 3;
update MOD_MOD set PICTURE = png('pictures/offroad.svg') where ID = 4;
update MOD_MOD set PICTURE = png('pictures/large_sedan.svg') where ID = 5;
update MOD_MOD set PICTURE = png('pictures/van.svg') where ID = 6;
update MOD_MOD set PICTURE = png('pictures/bus.svg') where ID = 7;
update MOD_MOD set PICTURE = png('pictures/motorcycle.svg') where ID = 8;
update MOD_MOD set PICTURE = png('pictures/figure_engine.svg') where VEH_TYPE_ID = 5;

update FIGURES set PICTURE = png('pictures/figure_engine.svg') where ID in (1000, 1001, 1009, 1700);
update FIGURES set PICTURE = png('pictures/figure_fuel_exhaust.svg') where ID in (1101, 1109, 1201);
update FIGURES set PICTURE = png('pictures/figure_cooling.svg') where ID in (1301, 1308, 1311, 8101, 8112);
update FIGURES set PICTURE = png('pictures/figure_bumper.svg') where ID in (2803, 2804);
update FIGURES set PICTURE = png('pictures/figure_suspension.svg') where ID in (2904, 2905, 2915);
update FIGURES set PICTURE = png('pictures/figure_wheel.svg') where ID in (3101, 3103, 3106, 3501);
update FIGURES set PICTURE = png('pictures/figure_steering.svg') where ID in (3400, 3414);
update FIGURES set PICTURE = png('pictures/figure_electrics.svg') where ID in (3701, 3703);
update FIGURES set PICTURE = png('pictures/figure_lamps.svg') where ID in (3711, 3716, 3743);
update FIGURES set PICTURE = png('pictures/figure_body.svg') where ID in (5000, 5401, 5601, 5604, 5701, 6300, 8404);
update FIGURES set PICTURE = png('pictures/figure_glass.svg') where ID in (5205, 5206, 5603);
update FIGURES set PICTURE = png('pictures/figure_interior.svg') where ID in (5325, 8217, 8232);
update FIGURES set PICTURE = png('pictures/figure_door.svg') where ID in (6100, 6103, 6105, 6200, 6203, 8201);
update FIGURES set PICTURE = png('pictures/figure_front_end.svg') where ID in (8401, 8402, 8403);

update FIRM_EXE set LOGO = png('pictures/logo.svg') where ID = 1;

update AKTS_PHOTOS set PHOTO = jpeg('pictures/photo_front.svg') where ID = 1;
update AKTS_PHOTOS set PHOTO = jpeg('pictures/photo_wing.svg') where ID = 2;
update AKTS_PHOTOS set PHOTO = jpeg('pictures/photo_odometer.svg') where ID = 3;
update AKTS_PHOTOS set PHOTO = jpeg('pictures/photo_rear.svg') where ID = 4;
update AKTS_PHOTOS set PHOTO = jpeg('pictures/photo_wreck.svg') where ID = 5;
update AKTS_PHOTOS set PHOTO = jpeg('pictures/photo_doors.svg') where ID = 6;

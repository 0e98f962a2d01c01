-- ТАВО-Оценка: database structure 2103.
--
-- For Firebird 3, dialect 3, default character set WIN1251, page size 16384.
-- Each statement is committed before the next one runs.
--
-- A foreign key without a rule refuses the delete. Link and price tables have no
-- ID column, because queries join them with an unqualified ID.


-- Domains ---------------------------------------------------------------------

create domain D_ID as bigint;
create domain D_NUMBER as double precision default 0 not null;
create domain D_FLAG as smallint default 0 not null;
create domain D_BLOB as blob sub_type binary;

-- Texts are never CHAR: padding would descramble into letters.
create domain D_CODE as varchar(20);
create domain D_USER as varchar(64);
create domain D_URL as varchar(1024);
create domain D_NOTE as varchar(2048);
create domain D_TEXT as varchar(8000);

-- Sorted for the user, hence the alphabetical collation.
create domain D_NAME as varchar(128) collate PXW_CYRL;
create domain D_PERSON_NAME as varchar(128) default '' not null collate PXW_CYRL;
create domain D_DOC_NUM as varchar(50) collate PXW_CYRL;

-- A part number is CHNMOD-CHN-CHNSYF; CHN begins with the number of the subgroup.
create domain D_CHNMOD as varchar(20) default '';
create domain D_CHN as varchar(7) default '';
create domain D_CHNSYF as varchar(5) default '';
create domain D_FULL_NUM as varchar(64);

-- Byte order only: the catalogue may store these scrambled.
create domain D_ITEM_NAME as varchar(2048);
create domain D_WORK_NOTE as varchar(8192);

-- Part name, " - ", work name.
create domain D_WORK_NAME as varchar(4099);


-- Currencies ------------------------------------------------------------------

-- Ids below 10 are supplied. SYMBOL is the ISO code.
-- NAMEn and COINn are the word forms after 1, 2 and 5.
create table MONEY (
    ID          D_ID not null,
    SHORT_NAME  D_NAME,
    NAME        D_NAME,
    SYMBOL      D_CODE,
    NAME1       D_NAME,
    NAME2       D_NAME,
    NAME5       D_NAME,
    COIN1       D_NAME,
    COIN2       D_NAME,
    COIN5       D_NAME,
    constraint PK_MONEY primary key (ID)
);

-- One unit of CURS_MONEY_ID costs CURS units of MONEY_ID, on that day only.
create table CURS_MONEY (
    MONEY_ID       D_ID not null,
    CURS_MONEY_ID  D_ID not null,
    CURS_DATE      date not null,
    CURS           D_NUMBER,
    constraint PK_CURS_MONEY primary key (MONEY_ID, CURS_DATE, CURS_MONEY_ID),
    constraint FK_CURS_MONEY_MONEY foreign key (MONEY_ID) references MONEY on delete cascade,
    constraint FK_CURS_MONEY_QUOTED foreign key (CURS_MONEY_ID) references MONEY on delete cascade
);

-- Price conversion rules, tried in POS order. COEF -1 means the day's exchange rate.
create table CONVERT_COST (
    DST_MONEY_ID  D_ID not null,
    POS           integer not null,
    SRC_MONEY_ID  D_ID not null,
    PERCENT       D_NUMBER,
    COEF          D_NUMBER,
    constraint PK_CONVERT_COST primary key (DST_MONEY_ID, POS),
    constraint FK_CONVERT_COST_DST foreign key (DST_MONEY_ID) references MONEY on delete cascade,
    constraint FK_CONVERT_COST_SRC foreign key (SRC_MONEY_ID) references MONEY on delete cascade
);


-- Settings and report templates -----------------------------------------------

-- One row. PROFILE_ID may be 0 and so has no foreign key.
-- A BUILD that does not end in 0 means that catalogue names are scrambled.
create table SETTINGS (
    VERSION           integer not null,
    BUILD             integer not null,
    MONEY_ID          D_ID,
    PROFILE_ID        D_ID default 0,
    METODIK           D_FLAG,
    KOEF_MATS         D_NUMBER default 1,
    KOEF_PARTS        D_NUMBER default 1,
    KOEF_SMALL_PARTS  D_NUMBER,
    KOEF_DOP_MATS     D_NUMBER,
    NDS               D_NUMBER,
    NSP               D_NUMBER,
    USE_USER_COST     D_FLAG default 1,
    USE_KOEF_WORK     D_FLAG default 1,
    SUPPORT_URL       D_URL default '',
    UPDATE_URL        D_URL default '',
    constraint FK_SETTINGS_MONEY foreign key (MONEY_ID) references MONEY
);

-- TYPE: 0 inspection act, 1 calculation, 2 contract. BODY is the RTF file.
create table REPORTS (
    ID    D_ID not null,
    TYPE  D_FLAG,
    POS   D_FLAG,
    NAME  varchar(254),
    BODY  D_BLOB,
    constraint PK_REPORTS primary key (ID)
);


-- Addresses, firms, persons, contracts ----------------------------------------

create table COUNTRY (ID D_ID not null, NAME D_NAME, constraint PK_COUNTRY primary key (ID));
create table REGIONS (ID D_ID not null, NAME D_NAME, constraint PK_REGIONS primary key (ID));
create table CITIES  (ID D_ID not null, NAME D_NAME, constraint PK_CITIES primary key (ID));
create table STREETS (ID D_ID not null, NAME D_NAME, constraint PK_STREETS primary key (ID));
create table POSTS   (ID D_ID not null, NAME D_NAME, constraint PK_POSTS primary key (ID));

create table ADRESS_FULL (
    ID          D_ID not null,
    COUNTRY_ID  D_ID,
    REGIONS_ID  D_ID,
    CITIES_ID   D_ID,
    STREETS_ID  D_ID,
    HOUSE_NUM   D_CODE,
    HOUSE_DOP   D_CODE,
    FLATE_NUM   D_CODE,
    OFFICE_NUM  D_CODE,
    PHONES      varchar(254),
    constraint PK_ADRESS_FULL primary key (ID),
    constraint FK_ADRESS_FULL_COUNTRY foreign key (COUNTRY_ID) references COUNTRY,
    constraint FK_ADRESS_FULL_REGION foreign key (REGIONS_ID) references REGIONS,
    constraint FK_ADRESS_FULL_CITY foreign key (CITIES_ID) references CITIES,
    constraint FK_ADRESS_FULL_STREET foreign key (STREETS_ID) references STREETS
);

-- Valuers.
create table FIRM_EXE (
    ID              D_ID not null,
    NAME            D_NAME,
    FULL_NAME       D_NOTE,
    ADRESS_FULL_ID  D_ID,
    IS_IMPORT       D_FLAG,
    LOGO            D_BLOB,
    constraint PK_FIRM_EXE primary key (ID),
    constraint FK_FIRM_EXE_ADRESS foreign key (ADRESS_FULL_ID) references ADRESS_FULL on delete set null
);

create table FIRM_CLIENT (
    ID              D_ID not null,
    NAME            D_NAME,
    FULL_NAME       D_NOTE,
    ADRESS_FULL_ID  D_ID,
    IS_IMPORT       D_FLAG,
    constraint PK_FIRM_CLIENT primary key (ID),
    constraint FK_FIRM_CLIENT_ADRESS foreign key (ADRESS_FULL_ID) references ADRESS_FULL on delete set null
);

-- S_NAME surname, F_NAME first name, M_NAME patronymic.
create table EXPERTS (
    ID              D_ID not null,
    S_NAME          D_PERSON_NAME,
    F_NAME          D_PERSON_NAME,
    M_NAME          D_PERSON_NAME,
    INFO            D_TEXT,
    FIRM_EXE_ID     D_ID,
    POSTS_ID        D_ID,
    ADRESS_FULL_ID  D_ID,
    constraint PK_EXPERTS primary key (ID),
    constraint FK_EXPERTS_FIRM foreign key (FIRM_EXE_ID) references FIRM_EXE,
    constraint FK_EXPERTS_POST foreign key (POSTS_ID) references POSTS,
    constraint FK_EXPERTS_ADRESS foreign key (ADRESS_FULL_ID) references ADRESS_FULL on delete set null
);

-- FACE is 1 for a legal entity.
create table CLIENTS (
    ID              D_ID not null,
    S_NAME          D_PERSON_NAME,
    F_NAME          D_PERSON_NAME,
    M_NAME          D_PERSON_NAME,
    INFO            D_TEXT,
    FACE            D_FLAG,
    FIRM_CLIENT_ID  D_ID,
    POSTS_ID        D_ID,
    ADRESS_FULL_ID  D_ID,
    constraint PK_CLIENTS primary key (ID),
    constraint FK_CLIENTS_FIRM foreign key (FIRM_CLIENT_ID) references FIRM_CLIENT,
    constraint FK_CLIENTS_POST foreign key (POSTS_ID) references POSTS,
    constraint FK_CLIENTS_ADRESS foreign key (ADRESS_FULL_ID) references ADRESS_FULL on delete set null
);

-- Contracts. WR_DATE is the date of signing; HONORAR the fee, COST the expenses.
create table DOGOVORS (
    ID           D_ID not null,
    NUM_DOG      D_DOC_NUM,
    NAME         D_NAME,
    TEXT         D_TEXT,
    CLIENTS_ID   D_ID,
    FIRM_EXE_ID  D_ID,
    MONEY_ID     D_ID,
    WR_DATE      date,
    BEGIN_DATE   date,
    END_DATE     date,
    HONORAR      D_NUMBER,
    COST         D_NUMBER,
    PRICE        D_NUMBER,
    constraint PK_DOGOVORS primary key (ID),
    constraint FK_DOGOVORS_CLIENT foreign key (CLIENTS_ID) references CLIENTS,
    constraint FK_DOGOVORS_FIRM foreign key (FIRM_EXE_ID) references FIRM_EXE,
    constraint FK_DOGOVORS_MONEY foreign key (MONEY_ID) references MONEY
);


-- Vehicles --------------------------------------------------------------------

create table VEH_TYPE  (ID D_ID not null, GROUP_NAME D_NAME, constraint PK_VEH_TYPE primary key (ID));
create table BODY_TYPE (ID D_ID not null, NAME D_NAME, constraint PK_BODY_TYPE primary key (ID));
create table ENG_TYPE  (ID D_ID not null, NAME D_NAME, constraint PK_ENG_TYPE primary key (ID));
create table WD_TYPE   (ID D_ID not null, NAME D_NAME, constraint PK_WD_TYPE primary key (ID));

-- Extra equipment.
create table EXTRAS (ID D_ID not null, NAME D_NAME, constraint PK_EXTRAS primary key (ID));

-- KOEFF multiplies the hours of painting works.
create table COLORS (
    ID         D_ID not null,
    NAME       D_NAME,
    FIRM_NAME  D_NAME,
    METALLIC   D_FLAG,
    KOEFF      D_NUMBER default 1,
    constraint PK_COLORS primary key (ID)
);

-- Wear classes. Here and in PROBEG, _IND is private use and _COM commercial use.
create table CLASS (
    ID          D_ID not null,
    NAME        varchar(254),
    K_WEAR_IND  D_NUMBER,
    K_WEAR_COM  D_NUMBER,
    constraint PK_CLASS primary key (ID)
);

-- Mileage norms, thousand km a year.
create table PROBEG (
    ID        D_ID not null,
    NAME      varchar(254),
    PROB_IND  D_NUMBER,
    PROB_COM  D_NUMBER,
    constraint PK_PROBEG primary key (ID)
);

-- Wear coefficients: DT per year, DL per thousand km.
create table IZNOS_KOEFS (
    ID    D_ID not null,
    NAME  varchar(254),
    DT    D_NUMBER,
    DL    D_NUMBER,
    constraint PK_IZNOS_KOEFS primary key (ID)
);

-- Depreciation norms: two trees, told apart by AFTER_2002.
create table NORMA (
    ID          D_ID not null,
    PARENT_ID   D_ID,
    AFTER_2002  D_FLAG,
    NAME        varchar(1024),
    NOTE        D_NOTE,
    NORMA       D_NUMBER,
    NORMA_KM    D_NUMBER,
    constraint PK_NORMA primary key (ID),
    constraint FK_NORMA_PARENT foreign key (PARENT_ID) references NORMA (ID)
);

-- Vehicle makers. Makers and models are offered only with ids below 10000.
create table FIRMS (
    ID              D_ID not null,
    NAME            D_NAME,
    FULL_NAME       D_NOTE,
    ADRESS_FULL_ID  D_ID,
    IS_IMPORT       D_FLAG,
    LOGO            D_BLOB,
    constraint PK_FIRMS primary key (ID),
    constraint FK_FIRMS_ADRESS foreign key (ADRESS_FULL_ID) references ADRESS_FULL on delete set null
);

create table MODELS (
    ID        D_ID not null,
    FIRMS_ID  D_ID,
    NAME      D_NAME,
    NAME2     D_NAME,
    NOTE      D_NOTE,
    constraint PK_MODELS primary key (ID),
    constraint FK_MODELS_FIRM foreign key (FIRMS_ID) references FIRMS
);

-- Modifications, and engines (vehicle type 5). An engine needs a higher id than the
-- modifications that name it in ENGINE_ID. ENG_VOL is in cubic cm.
create table MOD_MOD (
    ID             D_ID not null,
    MODELS_ID      D_ID,
    NAME           D_NAME,
    NOTE           D_NOTE,
    DATE_BEG       D_CODE,
    DATE_END       D_CODE,
    VEH_TYPE_ID    D_ID,
    BODY_TYPE_ID   D_ID,
    WD_TYPE_ID     D_ID,
    DOORS_CNT      D_FLAG,
    ENGINE_ID      D_ID,
    ENGINE         D_NAME,
    ENG_TYPE_ID    D_ID,
    ENG_VOL        D_NUMBER,
    ENG_POW_KWT    D_NUMBER,
    ENG_POW_LS     D_NUMBER,
    CLASS_ID       D_ID,
    PROBEG_ID      D_ID,
    IZNOS_KOEF_ID  D_ID,
    PICTURE        D_BLOB,
    constraint PK_MOD_MOD primary key (ID),
    constraint FK_MOD_MOD_MODEL foreign key (MODELS_ID) references MODELS,
    constraint FK_MOD_MOD_VEH_TYPE foreign key (VEH_TYPE_ID) references VEH_TYPE,
    constraint FK_MOD_MOD_BODY_TYPE foreign key (BODY_TYPE_ID) references BODY_TYPE,
    constraint FK_MOD_MOD_WD_TYPE foreign key (WD_TYPE_ID) references WD_TYPE,
    constraint FK_MOD_MOD_ENGINE foreign key (ENGINE_ID) references MOD_MOD (ID),
    constraint FK_MOD_MOD_ENG_TYPE foreign key (ENG_TYPE_ID) references ENG_TYPE,
    constraint FK_MOD_MOD_CLASS foreign key (CLASS_ID) references CLASS,
    constraint FK_MOD_MOD_PROBEG foreign key (PROBEG_ID) references PROBEG,
    constraint FK_MOD_MOD_IZNOS_KOEF foreign key (IZNOS_KOEF_ID) references IZNOS_KOEFS
);

-- Price of a new vehicle. COST_0 has a zero, DATE_O a letter.
create table MOD_MOD_MONEY (
    MOD_MOD_ID  D_ID not null,
    MONEY_ID    D_ID not null,
    COST_0      D_NUMBER,
    DATE_O      date,
    COST_USER   D_NUMBER,
    DATE_USER   date,
    constraint PK_MOD_MOD_MONEY primary key (MOD_MOD_ID, MONEY_ID),
    constraint FK_MOD_MOD_MONEY_MOD foreign key (MOD_MOD_ID) references MOD_MOD on delete cascade,
    constraint FK_MOD_MOD_MONEY_MONEY foreign key (MONEY_ID) references MONEY
);

-- Loss of marketable value. A: repair as per cent of the vehicle's value, [beg, end);
-- B: works as per cent of parts and materials, [beg, end); Y: age in years, (beg, end].
create table KOEF_UTS (
    A_BEG  D_NUMBER,
    A_END  D_NUMBER,
    B_BEG  D_NUMBER,
    B_END  D_NUMBER,
    Y_BEG  D_NUMBER,
    Y_END  D_NUMBER,
    KOEF   D_NUMBER
);

-- Salvage items with their share of the vehicle's value. PROCENT3 holds for other than
-- front-wheel drive, PROCENT2 for up to three doors; 0 in either means "as PROCENT1".
create table GODN_OSTAT (
    ID        integer not null,
    NAME      varchar(254),
    PROCENT1  D_NUMBER,
    PROCENT2  D_NUMBER,
    PROCENT3  D_NUMBER,
    constraint PK_GODN_OSTAT primary key (ID)
);


-- Parts -----------------------------------------------------------------------

-- Ids from 10,000,000 are the user's own parts.
create table PARTS (
    ID        D_ID not null,
    CHNMOD    D_CHNMOD,
    CHN       D_CHN,
    CHNSYF    D_CHNSYF,
    FULL_NUM  D_FULL_NUM,
    NAME      D_ITEM_NAME,
    constraint PK_PARTS primary key (ID)
);

create table PARTS_MOD (
    PARTS_ID    D_ID not null,
    MOD_MOD_ID  D_ID not null,
    constraint PK_PARTS_MOD primary key (PARTS_ID, MOD_MOD_ID),
    constraint FK_PARTS_MOD_PART foreign key (PARTS_ID) references PARTS on delete cascade,
    constraint FK_PARTS_MOD_MOD foreign key (MOD_MOD_ID) references MOD_MOD on delete cascade
);

-- Ids from 10000 are the user's own sources. No MONEY_ID means any currency.
create table PRICE_SOURCE (
    ID         D_ID not null,
    NAME       D_NAME,
    NOTE       D_NOTE,
    URL        D_URL,
    MONEY_ID   D_ID,
    SKIP_ROWS  integer default 0 not null,
    constraint PK_PRICE_SOURCE primary key (ID),
    constraint FK_PRICE_SOURCE_MONEY foreign key (MONEY_ID) references MONEY
);

create table PARTS_MONEY (
    PARTS_ID   D_ID not null,
    MONEY_ID   D_ID not null,
    SOURCE_ID  D_ID not null,
    COST_0     D_NUMBER,
    DATE_0     date,
    constraint PK_PARTS_MONEY primary key (PARTS_ID, MONEY_ID, SOURCE_ID),
    constraint FK_PARTS_MONEY_PART foreign key (PARTS_ID) references PARTS on delete cascade,
    constraint FK_PARTS_MONEY_MONEY foreign key (MONEY_ID) references MONEY,
    constraint FK_PARTS_MONEY_SOURCE foreign key (SOURCE_ID) references PRICE_SOURCE
);

-- Groups (two digits, no PAR_ID) and subgroups (four digits) of parts.
create table GROUPS_SUB (
    ID      D_ID not null,
    PAR_ID  D_ID,
    NUM_GR  D_CODE,
    NAME    varchar(254),
    constraint PK_GROUPS_SUB primary key (ID),
    constraint FK_GROUPS_SUB_PARENT foreign key (PAR_ID) references GROUPS_SUB (ID)
);

create table GR_SUB_NAMES (ID D_ID not null, NAME varchar(254), constraint PK_GR_SUB_NAMES primary key (ID));

-- The groups that a model has, and what it calls them.
create table GR_SUB_MOD (
    MODELS_ID       D_ID not null,
    GR_SUB_ID       D_ID not null,
    GR_SUB_NAME_ID  D_ID,
    constraint PK_GR_SUB_MOD primary key (MODELS_ID, GR_SUB_ID),
    constraint FK_GR_SUB_MOD_MODEL foreign key (MODELS_ID) references MODELS on delete cascade,
    constraint FK_GR_SUB_MOD_GROUP foreign key (GR_SUB_ID) references GROUPS_SUB on delete cascade,
    constraint FK_GR_SUB_MOD_NAME foreign key (GR_SUB_NAME_ID) references GR_SUB_NAMES
);

create table FIGURES (
    ID             D_ID not null,
    GROUPS_SUB_ID  D_ID,
    PICTURE        D_BLOB,
    constraint PK_FIGURES primary key (ID),
    constraint FK_FIGURES_GROUP foreign key (GROUPS_SUB_ID) references GROUPS_SUB on delete cascade
);

create table SUB_MOD_FIG (
    FIGURES_ID  D_ID not null,
    MOD_MOD_ID  D_ID not null,
    constraint PK_SUB_MOD_FIG primary key (FIGURES_ID, MOD_MOD_ID),
    constraint FK_SUB_MOD_FIG_FIGURE foreign key (FIGURES_ID) references FIGURES on delete cascade,
    constraint FK_SUB_MOD_FIG_MOD foreign key (MOD_MOD_ID) references MOD_MOD on delete cascade
);

create table PARTS_FIG (
    FIGURES_ID  D_ID not null,
    PARTS_ID    D_ID not null,
    constraint PK_PARTS_FIG primary key (FIGURES_ID, PARTS_ID),
    constraint FK_PARTS_FIG_FIGURE foreign key (FIGURES_ID) references FIGURES on delete cascade,
    constraint FK_PARTS_FIG_PART foreign key (PARTS_ID) references PARTS on delete cascade
);

-- Standard descriptions of damage.
create table DAMAGES (
    ID    D_ID not null,
    TEXT  varchar(1024) collate PXW_CYRL,
    constraint PK_DAMAGES primary key (ID)
);

create table DAMAGES_GR_SUB (
    GR_SUB_ID   D_ID not null,
    DAMAGES_ID  D_ID not null,
    constraint PK_DAMAGES_GR_SUB primary key (GR_SUB_ID, DAMAGES_ID),
    constraint FK_DAMAGES_GR_SUB_GROUP foreign key (GR_SUB_ID) references GROUPS_SUB on delete cascade,
    constraint FK_DAMAGES_GR_SUB_DAMAGE foreign key (DAMAGES_ID) references DAMAGES on delete cascade
);

-- Outer and total area of a part in square metres. FACE -1: "FULL" is a volume in litres.
create table AREAS (
    ID         D_ID not null,
    MODEL      D_NAME,
    PART_NUM   varchar(254),
    PART_NAME  D_ITEM_NAME,
    FACE       D_NUMBER,
    "FULL"     D_NUMBER,
    constraint PK_AREAS primary key (ID)
);

create table AREAS_MOD (
    AREAS_ID    D_ID not null,
    MOD_MOD_ID  D_ID not null,
    constraint PK_AREAS_MOD primary key (AREAS_ID, MOD_MOD_ID),
    constraint FK_AREAS_MOD_AREA foreign key (AREAS_ID) references AREAS on delete cascade,
    constraint FK_AREAS_MOD_MOD foreign key (MOD_MOD_ID) references MOD_MOD on delete cascade
);


-- Works -----------------------------------------------------------------------

-- Each group of works has its own hour rate.
create table GROUP_WORKS (ID D_ID not null, NAME D_NAME, constraint PK_GROUP_WORKS primary key (ID));

create table GROUP_WORKS_PROFILES (
    ID    D_ID not null,
    NAME  D_NAME,
    constraint PK_GROUP_WORKS_PROFILES primary key (ID)
);

create table GROUP_WORKS_MONEY (
    PROFILE_ID      D_ID not null,
    MONEY_ID        D_ID not null,
    GROUP_WORKS_ID  D_ID not null,
    COST_0          D_NUMBER,
    DATE_0          date,
    constraint PK_GROUP_WORKS_MONEY primary key (PROFILE_ID, MONEY_ID, GROUP_WORKS_ID),
    constraint FK_GROUP_WORKS_MONEY_PROFILE foreign key (PROFILE_ID) references GROUP_WORKS_PROFILES on delete cascade,
    constraint FK_GROUP_WORKS_MONEY_MONEY foreign key (MONEY_ID) references MONEY,
    constraint FK_GROUP_WORKS_MONEY_GROUP foreign key (GROUP_WORKS_ID) references GROUP_WORKS
);

-- Kinds of work. CODE_WORK decides the category.
create table WORKS_NUM (
    ID              D_ID not null,
    GROUP_WORKS_ID  D_ID,
    CODE_WORK       smallint not null,
    NAME            D_NAME,
    constraint PK_WORKS_NUM primary key (ID),
    constraint FK_WORKS_NUM_GROUP foreign key (GROUP_WORKS_ID) references GROUP_WORKS
);

-- Documents that the norms come from.
create table SOURCE_DOCS (ID D_ID not null, NAME varchar(254), constraint PK_SOURCE_DOCS primary key (ID));

-- Operations, and complexes of them.
create table KOMPLEX (
    ID              D_ID not null,
    MODELS_ID       D_ID not null,
    SOURCE_DOCS_ID  D_ID,
    WORKS_NUM_ID    D_ID,
    PARTS_ID        D_ID,
    IS_KOMPLEX      D_FLAG,
    IS_USER         D_FLAG,
    SIGN            integer default 0 not null,
    NUM_OP          D_CODE,
    CHN             D_CHN,
    PARTS_NAME      D_ITEM_NAME,
    NAME            D_ITEM_NAME,
    NOTE            D_WORK_NOTE,
    IMG_LINK        varchar(254),
    IMG_POS         varchar(254),
    constraint PK_KOMPLEX primary key (ID),
    constraint FK_KOMPLEX_MODEL foreign key (MODELS_ID) references MODELS,
    constraint FK_KOMPLEX_SOURCE_DOC foreign key (SOURCE_DOCS_ID) references SOURCE_DOCS,
    constraint FK_KOMPLEX_WORKS_NUM foreign key (WORKS_NUM_ID) references WORKS_NUM,
    constraint FK_KOMPLEX_PART foreign key (PARTS_ID) references PARTS
);

-- Norm hours.
create table KOMP_MOD (
    KOMPLEX_ID  D_ID not null,
    MOD_MOD_ID  D_ID not null,
    NORM        D_NUMBER,
    constraint PK_KOMP_MOD primary key (KOMPLEX_ID, MOD_MOD_ID),
    constraint FK_KOMP_MOD_KOMPLEX foreign key (KOMPLEX_ID) references KOMPLEX on delete cascade,
    constraint FK_KOMP_MOD_MOD foreign key (MOD_MOD_ID) references MOD_MOD on delete cascade
);

-- Composition of a complex. A child takes NORM * OP_CNT * PROCENT hours, or none when
-- INCL says that the parent's norm covers it. REPLACE: only when the part is replaced.
create table KOMP_LIST (
    ID       D_ID not null,
    PARENT   D_ID not null,
    CHILD    D_ID not null,
    OP_CNT   D_FLAG default 1,
    PROCENT  D_NUMBER default 1,
    INCL     D_FLAG,
    REPLACE  D_FLAG,
    constraint PK_KOMP_LIST primary key (ID),
    constraint FK_KOMP_LIST_PARENT foreign key (PARENT) references KOMPLEX on delete cascade,
    constraint FK_KOMP_LIST_CHILD foreign key (CHILD) references KOMPLEX on delete cascade
);

create table KOMP_LIST_MOD (
    KOMP_LIST_ID  D_ID not null,
    MOD_MOD_ID    D_ID not null,
    constraint PK_KOMP_LIST_MOD primary key (KOMP_LIST_ID, MOD_MOD_ID),
    constraint FK_KOMP_LIST_MOD_LINK foreign key (KOMP_LIST_ID) references KOMP_LIST on delete cascade,
    constraint FK_KOMP_LIST_MOD_MOD foreign key (MOD_MOD_ID) references MOD_MOD on delete cascade
);


-- Materials -------------------------------------------------------------------

create table UNIT_CODES (
    ID          D_ID not null,
    SHORT_NAME  D_CODE,
    FULL_NAME   D_NAME,
    constraint PK_UNIT_CODES primary key (ID)
);

create table GROUP_MATS (ID D_ID not null, NAME D_NAME, constraint PK_GROUP_MATS primary key (ID));

-- Ids up to 40 are supplied. FLOW is the consumption per square metre.
create table MATERIALS (
    ID             D_ID not null,
    GROUP_ID       D_ID,
    UNIT_CODES_ID  D_ID,
    NAME           D_NAME,
    FULL_NAME      D_NOTE,
    IS_USER        D_FLAG,
    FLOW           D_NUMBER,
    constraint PK_MATERIALS primary key (ID),
    constraint FK_MATERIALS_GROUP foreign key (GROUP_ID) references GROUP_MATS,
    constraint FK_MATERIALS_UNIT foreign key (UNIT_CODES_ID) references UNIT_CODES
);

create table MAT_MONEY (
    MATERIALS_ID  D_ID not null,
    MONEY_ID      D_ID not null,
    COST_0        D_NUMBER,
    DATE_0        date,
    constraint PK_MAT_MONEY primary key (MATERIALS_ID, MONEY_ID),
    constraint FK_MAT_MONEY_MATERIAL foreign key (MATERIALS_ID) references MATERIALS on delete cascade,
    constraint FK_MAT_MONEY_MONEY foreign key (MONEY_ID) references MONEY
);

-- What an operation consumes on a modification.
create table MAT_OPER (
    KOMPLEX_ID    D_ID not null,
    MOD_MOD_ID    D_ID not null,
    MATERIALS_ID  D_ID not null,
    QUANTITY      D_NUMBER,
    constraint PK_MAT_OPER primary key (KOMPLEX_ID, MOD_MOD_ID, MATERIALS_ID),
    constraint FK_MAT_OPER_KOMPLEX foreign key (KOMPLEX_ID) references KOMPLEX on delete cascade,
    constraint FK_MAT_OPER_MOD foreign key (MOD_MOD_ID) references MOD_MOD on delete cascade,
    constraint FK_MAT_OPER_MATERIAL foreign key (MATERIALS_ID) references MATERIALS
);


-- Inspection acts -------------------------------------------------------------

-- MOD_MOD_ID is 0 while no vehicle is chosen and so has no foreign key.
-- USE_AUTO is 1 for commercial use; ACT_PROBEG is the odometer in km.
create table AKTS (
    ID                 D_ID not null,
    AKT_NUM            D_DOC_NUM,
    AKT_DATE           date,
    AKT_TIME           time,
    DTP_DATE           date,
    PLACE              varchar(254),
    DOGOVORS_ID        D_ID,
    EXPERTS_ID         D_ID,
    OWNER_ID           D_ID,
    PROCURATOR_ID      D_ID,
    FACE               D_FLAG,
    MOD_MOD_ID         D_ID default 0,
    ENGINE_ID          D_ID,
    BODY_TYPE_ID       D_ID,
    COLORS_ID          D_ID,
    PRODUCE_DATE       date,
    ENG_POW_KWT        D_NUMBER,
    ENG_POW_LS         D_NUMBER,
    ENG_VOL            D_NUMBER,
    ACT_PROBEG         D_NUMBER,
    PROBEG_OK          D_FLAG default 1,
    USE_AUTO           D_FLAG,
    USE_REPLACE_PARTS  D_FLAG,
    GOS_NUM            D_CODE,
    CODE_VIN           D_CODE,
    ENG_NUM            D_CODE,
    BODY_NUM           D_CODE,
    RACK_NUM           D_CODE,
    PTS_SERIE          D_CODE,
    PTS_NUM            D_CODE,
    PTS_DATE           date,
    PTS_OK             D_FLAG default 1,
    SR_SERIE           D_CODE,
    SR_NUM             D_CODE,
    SR_DATE            date,
    DEFECTS            D_TEXT,
    EXP_CONCL          D_TEXT,
    NOTE               D_TEXT,
    CREATE_DATE        timestamp,
    CREATE_USER        D_USER,
    MODIFY_DATE        timestamp,
    MODIFY_USER        D_USER,
    constraint PK_AKTS primary key (ID),
    constraint FK_AKTS_DOGOVOR foreign key (DOGOVORS_ID) references DOGOVORS,
    constraint FK_AKTS_EXPERT foreign key (EXPERTS_ID) references EXPERTS,
    constraint FK_AKTS_OWNER foreign key (OWNER_ID) references CLIENTS,
    constraint FK_AKTS_PROCURATOR foreign key (PROCURATOR_ID) references CLIENTS,
    constraint FK_AKTS_ENGINE foreign key (ENGINE_ID) references MOD_MOD (ID),
    constraint FK_AKTS_BODY_TYPE foreign key (BODY_TYPE_ID) references BODY_TYPE,
    constraint FK_AKTS_COLOR foreign key (COLORS_ID) references COLORS
);

-- A NORM that differs from NORM_BASE was corrected by hand.
-- COST_WORK is this work's own hour rate; 0 takes the rate of its group.
create table AKTS_WORKS (
    ID                 D_ID not null,
    AKTS_ID            D_ID not null,
    KOMPLEX_ID         D_ID,
    PARENT_KOMPLEX_ID  D_ID,
    PARENT_WORK_ID     D_ID,
    SOURCE_DOCS_ID     D_ID,
    WORK_NUM_ID        D_ID,
    PARTS_ID           D_ID,
    IS_KOMPLEX         D_FLAG,
    OP_CNT             integer default 1 not null,
    PROCENT            D_NUMBER default 1,
    NORM               D_NUMBER,
    NORM_BASE          D_NUMBER,
    COST_WORK          D_NUMBER,
    NUM_OP             D_CODE,
    CHN                D_CHN,
    PART_NAME          D_ITEM_NAME,
    NAME               D_WORK_NAME,
    NAME_USER          D_WORK_NAME,
    NOTE               D_WORK_NOTE,
    constraint PK_AKTS_WORKS primary key (ID),
    constraint FK_AKTS_WORKS_AKT foreign key (AKTS_ID) references AKTS on delete cascade,
    constraint FK_AKTS_WORKS_KOMPLEX foreign key (KOMPLEX_ID) references KOMPLEX,
    constraint FK_AKTS_WORKS_PARENT_KOMPLEX foreign key (PARENT_KOMPLEX_ID) references KOMPLEX,
    constraint FK_AKTS_WORKS_PARENT foreign key (PARENT_WORK_ID) references AKTS_WORKS (ID) on delete set null,
    constraint FK_AKTS_WORKS_SOURCE_DOC foreign key (SOURCE_DOCS_ID) references SOURCE_DOCS,
    constraint FK_AKTS_WORKS_WORKS_NUM foreign key (WORK_NUM_ID) references WORKS_NUM,
    constraint FK_AKTS_WORKS_PART foreign key (PARTS_ID) references PARTS
);

create table AKTS_DAMAGES (
    ID         D_ID not null,
    AKTS_ID    D_ID not null,
    PART_NUM   D_FULL_NUM,
    PART_NAME  D_ITEM_NAME,
    DAMAGE     D_NOTE,
    ACTION     D_NOTE,
    constraint PK_AKTS_DAMAGES primary key (ID),
    constraint FK_AKTS_DAMAGES_AKT foreign key (AKTS_ID) references AKTS on delete cascade
);

create table AKTS_PHOTOS (
    ID       D_ID not null,
    AKTS_ID  D_ID not null,
    NOTE     D_NOTE,
    PHOTO    D_BLOB,
    constraint PK_AKTS_PHOTOS primary key (ID),
    constraint FK_AKTS_PHOTOS_AKT foreign key (AKTS_ID) references AKTS on delete cascade
);

create table AKTS_EXTRAS (
    AKTS_ID    D_ID not null,
    EXTRAS_ID  D_ID not null,
    constraint PK_AKTS_EXTRAS primary key (AKTS_ID, EXTRAS_ID),
    constraint FK_AKTS_EXTRAS_AKT foreign key (AKTS_ID) references AKTS on delete cascade,
    constraint FK_AKTS_EXTRAS_EXTRA foreign key (EXTRAS_ID) references EXTRAS
);

-- Parts that had been replaced before the accident.
create table REPLACE_PARTS (
    AKTS_ID       D_ID not null,
    PARTS_ID      D_ID not null,
    REPLACE_DATE  date,
    K_WEAR        D_NUMBER,
    constraint PK_REPLACE_PARTS primary key (AKTS_ID, PARTS_ID),
    constraint FK_REPLACE_PARTS_AKT foreign key (AKTS_ID) references AKTS on delete cascade,
    constraint FK_REPLACE_PARTS_PART foreign key (PARTS_ID) references PARTS
);


-- Calculations ----------------------------------------------------------------

-- Stored prices are in MONEY_ID, totals are shown in SHOW_MONEY_ID at SHOW_RATE.
-- "No currency" is NULL in both, never 0. IZNOS_CALCTYPE -1: wear is not calculated.
create table CONCLUSIONS (
    ID               D_ID not null,
    AKTS_ID          D_ID not null,
    NUM_CONCL        D_NAME,
    CONCL_DATE       date,
    DOGOVORS_ID      D_ID,
    EXPERTS_ID       D_ID,
    MONEY_ID         D_ID,
    SHOW_MONEY_ID    D_ID,
    SHOW_RATE        D_NUMBER default 1,
    METODIK          D_FLAG,
    HIDE_INCL        D_FLAG,
    K_WORK           D_NUMBER default 1,
    K_METAL          D_NUMBER default 1,
    K_UNITS          D_NUMBER default 1,
    K_MATS           D_NUMBER default 1,
    K_SMALL_PARTS    D_NUMBER,
    K_DOP_MATS       D_NUMBER,
    K_WEAR           D_NUMBER,
    IZNOS_CALCTYPE   D_FLAG default -1,
    IZNOS_P1         D_NUMBER,
    IZNOS_P2         D_NUMBER,
    IZNOS_P3         D_NUMBER,
    IZNOS_P4         D_NUMBER,
    MOD_MOD_COST     D_NUMBER,
    MOD_COST_OLD     D_NUMBER,
    MODE_MOD_COST    D_FLAG,
    COST_DOP_OBORUD  D_NUMBER,
    COST_DOP_KOMPL   D_NUMBER,
    COST_FUNK_USTAR  D_NUMBER,
    COST_ECON_USTAR  D_NUMBER,
    CALC_GODN_OSTAT  D_FLAG,
    GO_K_Z           D_NUMBER default 0.7,
    GO_K_OP          D_NUMBER,
    CREATE_DATE      timestamp,
    CREATE_USER      D_USER,
    MODIFY_DATE      timestamp,
    MODIFY_USER      D_USER,
    constraint PK_CONCLUSIONS primary key (ID),
    constraint FK_CONCLUSIONS_AKT foreign key (AKTS_ID) references AKTS,
    constraint FK_CONCLUSIONS_DOGOVOR foreign key (DOGOVORS_ID) references DOGOVORS,
    constraint FK_CONCLUSIONS_EXPERT foreign key (EXPERTS_ID) references EXPERTS,
    constraint FK_CONCLUSIONS_MONEY foreign key (MONEY_ID) references MONEY,
    constraint FK_CONCLUSIONS_SHOW_MONEY foreign key (SHOW_MONEY_ID) references MONEY
);

-- Works added to those of the act; the columns are those of AKTS_WORKS.
create table CONCL_WORKS (
    ID                 D_ID not null,
    CONCLUSIONS_ID     D_ID not null,
    KOMPLEX_ID         D_ID,
    PARENT_KOMPLEX_ID  D_ID,
    PARENT_WORK_ID     D_ID,
    SOURCE_DOCS_ID     D_ID,
    WORK_NUM_ID        D_ID,
    PARTS_ID           D_ID,
    IS_KOMPLEX         D_FLAG,
    OP_CNT             integer default 1 not null,
    PROCENT            D_NUMBER default 1,
    NORM               D_NUMBER,
    NORM_BASE          D_NUMBER,
    COST_WORK          D_NUMBER,
    NUM_OP             D_CODE,
    CHN                D_CHN,
    PART_NAME          D_ITEM_NAME,
    NAME               D_WORK_NAME,
    NAME_USER          D_WORK_NAME,
    NOTE               D_WORK_NOTE,
    constraint PK_CONCL_WORKS primary key (ID),
    constraint FK_CONCL_WORKS_CONCL foreign key (CONCLUSIONS_ID) references CONCLUSIONS on delete cascade,
    constraint FK_CONCL_WORKS_KOMPLEX foreign key (KOMPLEX_ID) references KOMPLEX,
    constraint FK_CONCL_WORKS_PARENT_KOMPLEX foreign key (PARENT_KOMPLEX_ID) references KOMPLEX,
    constraint FK_CONCL_WORKS_PARENT foreign key (PARENT_WORK_ID) references CONCL_WORKS (ID) on delete set null,
    constraint FK_CONCL_WORKS_SOURCE_DOC foreign key (SOURCE_DOCS_ID) references SOURCE_DOCS,
    constraint FK_CONCL_WORKS_WORKS_NUM foreign key (WORK_NUM_ID) references WORKS_NUM,
    constraint FK_CONCL_WORKS_PART foreign key (PARTS_ID) references PARTS
);

-- COST comes from the catalogue; a COST_MANUAL other than 0 overrides it.
-- IZNOS_CALCTYPE -1: the part takes the vehicle's wear instead of KWEAR.
create table CONCL_PARTS (
    ID              D_ID not null,
    CONCL_ID        D_ID not null,
    PARTS_ID        D_ID,
    CHNMOD          D_CHNMOD,
    CHN             D_CHN,
    CHNSYF          D_CHNSYF,
    FULL_NUM        D_FULL_NUM,
    NAME            D_ITEM_NAME,
    NAME_MANUAL     D_ITEM_NAME,
    KOL             D_FLAG default 1,
    COST            D_NUMBER,
    COST_MANUAL     D_NUMBER,
    KWEAR           D_NUMBER,
    IZNOS_CALCTYPE  D_FLAG default -1,
    IZNOS_P1        D_NUMBER,
    IZNOS_P2        D_NUMBER,
    IZNOS_P3        D_NUMBER,
    IZNOS_P4        D_NUMBER,
    constraint PK_CONCL_PARTS primary key (ID),
    constraint FK_CONCL_PARTS_CONCL foreign key (CONCL_ID) references CONCLUSIONS on delete cascade,
    constraint FK_CONCL_PARTS_PART foreign key (PARTS_ID) references PARTS
);

create table CONCL_MATS (
    ID             D_ID not null,
    CONCL_ID       D_ID not null,
    MATERIALS_ID   D_ID,
    UNIT_CODES_ID  D_ID,
    NAME           D_NAME,
    PART_NUM       D_FULL_NUM,
    PART_NAME      D_ITEM_NAME,
    QUANTITY       D_NUMBER,
    COST           D_NUMBER,
    COST_MANUAL    D_NUMBER,
    constraint PK_CONCL_MATS primary key (ID),
    constraint FK_CONCL_MATS_CONCL foreign key (CONCL_ID) references CONCLUSIONS on delete cascade,
    constraint FK_CONCL_MATS_MATERIAL foreign key (MATERIALS_ID) references MATERIALS,
    constraint FK_CONCL_MATS_UNIT foreign key (UNIT_CODES_ID) references UNIT_CODES
);

-- Hour rates of a calculation.
create table GROUP_WORKS_CONCL_MONEY (
    CONCLUSIONS_ID  D_ID not null,
    GROUP_WORKS_ID  D_ID not null,
    COST            D_NUMBER,
    constraint PK_GROUP_WORKS_CONCL_MONEY primary key (CONCLUSIONS_ID, GROUP_WORKS_ID),
    constraint FK_CONCL_RATES_CONCL foreign key (CONCLUSIONS_ID) references CONCLUSIONS on delete cascade,
    constraint FK_CONCL_RATES_GROUP foreign key (GROUP_WORKS_ID) references GROUP_WORKS
);

-- Offers of comparable vehicles.
create table CONCL_MOD_COST (
    ID        D_ID not null,
    CONCL_ID  D_ID not null,
    MODEL     varchar(1024),
    SOURCE    varchar(1024),
    COST      D_NUMBER,
    constraint PK_CONCL_MOD_COST primary key (ID),
    constraint FK_CONCL_MOD_COST_CONCL foreign key (CONCL_ID) references CONCLUSIONS on delete cascade
);

-- Salvage items of a calculation: PROCENT is the item's share times KOEF.
create table CONCL_GODN_OSTAT (
    CONCL_ID       D_ID not null,
    GODN_OSTAT_ID  integer not null,
    PROCENT        D_NUMBER,
    KOEF           D_NUMBER default 1,
    constraint PK_CONCL_GODN_OSTAT primary key (CONCL_ID, GODN_OSTAT_ID),
    constraint FK_CONCL_GODN_OSTAT_CONCL foreign key (CONCL_ID) references CONCLUSIONS on delete cascade,
    constraint FK_CONCL_GODN_OSTAT_ITEM foreign key (GODN_OSTAT_ID) references GODN_OSTAT
);


-- Indexes (primary and foreign keys bring their own) --------------------------

create index IX_AKTS_MOD_MOD on AKTS (MOD_MOD_ID);
create index IX_AKTS_AKT_DATE on AKTS (AKT_DATE);
create index IX_AKTS_DTP_DATE on AKTS (DTP_DATE);
create index IX_CONCLUSIONS_DATE on CONCLUSIONS (CONCL_DATE);
create index IX_DOGOVORS_WR_DATE on DOGOVORS (WR_DATE);

-- The order of the card lists.
create index IX_AKTS_NUM on AKTS computed by (upper(AKT_NUM));
create index IX_CONCLUSIONS_NUM on CONCLUSIONS computed by (upper(NUM_CONCL));
create index IX_DOGOVORS_NUM on DOGOVORS computed by (upper(NUM_DOG));

-- Work rows are wide: these spare the server sorting them.
create index IX_AKTS_WORKS_ORDER on AKTS_WORKS (AKTS_ID, ID);
create index IX_CONCL_WORKS_ORDER on CONCL_WORKS (CONCLUSIONS_ID, ID);

-- Catalogue searches; the group filter compares in lower case.
create index IX_PARTS_CHN on PARTS (CHN);
create index IX_PARTS_GROUP on PARTS computed by (lower(CHN));
create index IX_KOMPLEX_GROUP on KOMPLEX computed by (lower(CHN));
create index IX_KOMPLEX_NUM_OP on KOMPLEX computed by (upper(NUM_OP));
create index IX_GROUPS_SUB_NUM on GROUPS_SUB (NUM_GR);


-- Generators, for the tables that the program inserts into --------------------

-- The first id is one above the start. Lower ids are kept for supplied rows.
create sequence GEN_MONEY_ID start with 9;
create sequence GEN_MATERIALS_ID start with 40;
create sequence GEN_PRICE_SOURCE_ID start with 10000;
create sequence GEN_PARTS_ID start with 9999999;
create sequence GEN_KOMPLEX_ID start with 9999999;

create sequence GEN_REPORTS_ID;
create sequence GEN_COUNTRY_ID;
create sequence GEN_REGIONS_ID;
create sequence GEN_CITIES_ID;
create sequence GEN_STREETS_ID;
create sequence GEN_POSTS_ID;
create sequence GEN_ADRESS_FULL_ID;
create sequence GEN_FIRM_EXE_ID;
create sequence GEN_FIRM_CLIENT_ID;
create sequence GEN_EXPERTS_ID;
create sequence GEN_CLIENTS_ID;
create sequence GEN_DOGOVORS_ID;
create sequence GEN_GROUP_WORKS_PROFILES_ID;
create sequence GEN_AKTS_ID;
create sequence GEN_AKTS_WORKS_ID;
create sequence GEN_AKTS_DAMAGES_ID;
create sequence GEN_AKTS_PHOTOS_ID;
create sequence GEN_CONCLUSIONS_ID;
create sequence GEN_CONCL_WORKS_ID;
create sequence GEN_CONCL_PARTS_ID;
create sequence GEN_CONCL_MATS_ID;
create sequence GEN_CONCL_MOD_COST_ID;


-- Roles and rights ------------------------------------------------------------

create role ROLE_VIEWER;
create role ROLE_USER;
create role ROLE_ADMIN;

-- Every role reads every table.
grant select on MONEY                   to ROLE_VIEWER, ROLE_USER, ROLE_ADMIN;
grant select on CURS_MONEY              to ROLE_VIEWER, ROLE_USER, ROLE_ADMIN;
grant select on CONVERT_COST            to ROLE_VIEWER, ROLE_USER, ROLE_ADMIN;
grant select on SETTINGS                to ROLE_VIEWER, ROLE_USER, ROLE_ADMIN;
grant select on REPORTS                 to ROLE_VIEWER, ROLE_USER, ROLE_ADMIN;
grant select on COUNTRY                 to ROLE_VIEWER, ROLE_USER, ROLE_ADMIN;
grant select on REGIONS                 to ROLE_VIEWER, ROLE_USER, ROLE_ADMIN;
grant select on CITIES                  to ROLE_VIEWER, ROLE_USER, ROLE_ADMIN;
grant select on STREETS                 to ROLE_VIEWER, ROLE_USER, ROLE_ADMIN;
grant select on POSTS                   to ROLE_VIEWER, ROLE_USER, ROLE_ADMIN;
grant select on ADRESS_FULL             to ROLE_VIEWER, ROLE_USER, ROLE_ADMIN;
grant select on FIRM_EXE                to ROLE_VIEWER, ROLE_USER, ROLE_ADMIN;
grant select on FIRM_CLIENT             to ROLE_VIEWER, ROLE_USER, ROLE_ADMIN;
grant select on EXPERTS                 to ROLE_VIEWER, ROLE_USER, ROLE_ADMIN;
grant select on CLIENTS                 to ROLE_VIEWER, ROLE_USER, ROLE_ADMIN;
grant select on DOGOVORS                to ROLE_VIEWER, ROLE_USER, ROLE_ADMIN;
grant select on VEH_TYPE                to ROLE_VIEWER, ROLE_USER, ROLE_ADMIN;
grant select on BODY_TYPE               to ROLE_VIEWER, ROLE_USER, ROLE_ADMIN;
grant select on ENG_TYPE                to ROLE_VIEWER, ROLE_USER, ROLE_ADMIN;
grant select on WD_TYPE                 to ROLE_VIEWER, ROLE_USER, ROLE_ADMIN;
grant select on EXTRAS                  to ROLE_VIEWER, ROLE_USER, ROLE_ADMIN;
grant select on COLORS                  to ROLE_VIEWER, ROLE_USER, ROLE_ADMIN;
grant select on CLASS                   to ROLE_VIEWER, ROLE_USER, ROLE_ADMIN;
grant select on PROBEG                  to ROLE_VIEWER, ROLE_USER, ROLE_ADMIN;
grant select on IZNOS_KOEFS             to ROLE_VIEWER, ROLE_USER, ROLE_ADMIN;
grant select on NORMA                   to ROLE_VIEWER, ROLE_USER, ROLE_ADMIN;
grant select on FIRMS                   to ROLE_VIEWER, ROLE_USER, ROLE_ADMIN;
grant select on MODELS                  to ROLE_VIEWER, ROLE_USER, ROLE_ADMIN;
grant select on MOD_MOD                 to ROLE_VIEWER, ROLE_USER, ROLE_ADMIN;
grant select on MOD_MOD_MONEY           to ROLE_VIEWER, ROLE_USER, ROLE_ADMIN;
grant select on KOEF_UTS                to ROLE_VIEWER, ROLE_USER, ROLE_ADMIN;
grant select on GODN_OSTAT              to ROLE_VIEWER, ROLE_USER, ROLE_ADMIN;
grant select on PARTS                   to ROLE_VIEWER, ROLE_USER, ROLE_ADMIN;
grant select on PARTS_MOD               to ROLE_VIEWER, ROLE_USER, ROLE_ADMIN;
grant select on PRICE_SOURCE            to ROLE_VIEWER, ROLE_USER, ROLE_ADMIN;
grant select on PARTS_MONEY             to ROLE_VIEWER, ROLE_USER, ROLE_ADMIN;
grant select on GROUPS_SUB              to ROLE_VIEWER, ROLE_USER, ROLE_ADMIN;
grant select on GR_SUB_NAMES            to ROLE_VIEWER, ROLE_USER, ROLE_ADMIN;
grant select on GR_SUB_MOD              to ROLE_VIEWER, ROLE_USER, ROLE_ADMIN;
grant select on FIGURES                 to ROLE_VIEWER, ROLE_USER, ROLE_ADMIN;
grant select on SUB_MOD_FIG             to ROLE_VIEWER, ROLE_USER, ROLE_ADMIN;
grant select on PARTS_FIG               to ROLE_VIEWER, ROLE_USER, ROLE_ADMIN;
grant select on DAMAGES                 to ROLE_VIEWER, ROLE_USER, ROLE_ADMIN;
grant select on DAMAGES_GR_SUB          to ROLE_VIEWER, ROLE_USER, ROLE_ADMIN;
grant select on AREAS                   to ROLE_VIEWER, ROLE_USER, ROLE_ADMIN;
grant select on AREAS_MOD               to ROLE_VIEWER, ROLE_USER, ROLE_ADMIN;
grant select on GROUP_WORKS             to ROLE_VIEWER, ROLE_USER, ROLE_ADMIN;
grant select on GROUP_WORKS_PROFILES    to ROLE_VIEWER, ROLE_USER, ROLE_ADMIN;
grant select on GROUP_WORKS_MONEY       to ROLE_VIEWER, ROLE_USER, ROLE_ADMIN;
grant select on WORKS_NUM               to ROLE_VIEWER, ROLE_USER, ROLE_ADMIN;
grant select on SOURCE_DOCS             to ROLE_VIEWER, ROLE_USER, ROLE_ADMIN;
grant select on KOMPLEX                 to ROLE_VIEWER, ROLE_USER, ROLE_ADMIN;
grant select on KOMP_MOD                to ROLE_VIEWER, ROLE_USER, ROLE_ADMIN;
grant select on KOMP_LIST               to ROLE_VIEWER, ROLE_USER, ROLE_ADMIN;
grant select on KOMP_LIST_MOD           to ROLE_VIEWER, ROLE_USER, ROLE_ADMIN;
grant select on UNIT_CODES              to ROLE_VIEWER, ROLE_USER, ROLE_ADMIN;
grant select on GROUP_MATS              to ROLE_VIEWER, ROLE_USER, ROLE_ADMIN;
grant select on MATERIALS               to ROLE_VIEWER, ROLE_USER, ROLE_ADMIN;
grant select on MAT_MONEY               to ROLE_VIEWER, ROLE_USER, ROLE_ADMIN;
grant select on MAT_OPER                to ROLE_VIEWER, ROLE_USER, ROLE_ADMIN;
grant select on AKTS                    to ROLE_VIEWER, ROLE_USER, ROLE_ADMIN;
grant select on AKTS_WORKS              to ROLE_VIEWER, ROLE_USER, ROLE_ADMIN;
grant select on AKTS_DAMAGES            to ROLE_VIEWER, ROLE_USER, ROLE_ADMIN;
grant select on AKTS_PHOTOS             to ROLE_VIEWER, ROLE_USER, ROLE_ADMIN;
grant select on AKTS_EXTRAS             to ROLE_VIEWER, ROLE_USER, ROLE_ADMIN;
grant select on REPLACE_PARTS           to ROLE_VIEWER, ROLE_USER, ROLE_ADMIN;
grant select on CONCLUSIONS             to ROLE_VIEWER, ROLE_USER, ROLE_ADMIN;
grant select on CONCL_WORKS             to ROLE_VIEWER, ROLE_USER, ROLE_ADMIN;
grant select on CONCL_PARTS             to ROLE_VIEWER, ROLE_USER, ROLE_ADMIN;
grant select on CONCL_MATS              to ROLE_VIEWER, ROLE_USER, ROLE_ADMIN;
grant select on GROUP_WORKS_CONCL_MONEY to ROLE_VIEWER, ROLE_USER, ROLE_ADMIN;
grant select on CONCL_MOD_COST          to ROLE_VIEWER, ROLE_USER, ROLE_ADMIN;
grant select on CONCL_GODN_OSTAT        to ROLE_VIEWER, ROLE_USER, ROLE_ADMIN;

-- Users and administrators write documents,
grant insert, update, delete on DOGOVORS                to ROLE_USER, ROLE_ADMIN;
grant insert, update, delete on AKTS                    to ROLE_USER, ROLE_ADMIN;
grant insert, update, delete on AKTS_WORKS              to ROLE_USER, ROLE_ADMIN;
grant insert, update, delete on AKTS_DAMAGES            to ROLE_USER, ROLE_ADMIN;
grant insert, update, delete on AKTS_PHOTOS             to ROLE_USER, ROLE_ADMIN;
grant insert, update, delete on AKTS_EXTRAS             to ROLE_USER, ROLE_ADMIN;
grant insert, update, delete on REPLACE_PARTS           to ROLE_USER, ROLE_ADMIN;
grant insert, update, delete on CONCLUSIONS             to ROLE_USER, ROLE_ADMIN;
grant insert, update, delete on CONCL_WORKS             to ROLE_USER, ROLE_ADMIN;
grant insert, update, delete on CONCL_PARTS             to ROLE_USER, ROLE_ADMIN;
grant insert, update, delete on CONCL_MATS              to ROLE_USER, ROLE_ADMIN;
grant insert, update, delete on GROUP_WORKS_CONCL_MONEY to ROLE_USER, ROLE_ADMIN;
grant insert, update, delete on CONCL_MOD_COST          to ROLE_USER, ROLE_ADMIN;
grant insert, update, delete on CONCL_GODN_OSTAT        to ROLE_USER, ROLE_ADMIN;

-- reference data,
grant insert, update, delete on COUNTRY                 to ROLE_USER, ROLE_ADMIN;
grant insert, update, delete on REGIONS                 to ROLE_USER, ROLE_ADMIN;
grant insert, update, delete on CITIES                  to ROLE_USER, ROLE_ADMIN;
grant insert, update, delete on STREETS                 to ROLE_USER, ROLE_ADMIN;
grant insert, update, delete on POSTS                   to ROLE_USER, ROLE_ADMIN;
grant insert, update, delete on ADRESS_FULL             to ROLE_USER, ROLE_ADMIN;
grant insert, update, delete on FIRM_EXE                to ROLE_USER, ROLE_ADMIN;
grant insert, update, delete on FIRM_CLIENT             to ROLE_USER, ROLE_ADMIN;
grant insert, update, delete on EXPERTS                 to ROLE_USER, ROLE_ADMIN;
grant insert, update, delete on CLIENTS                 to ROLE_USER, ROLE_ADMIN;
grant insert, update, delete on PARTS                   to ROLE_USER, ROLE_ADMIN;
grant insert, update, delete on PARTS_MOD               to ROLE_USER, ROLE_ADMIN;
grant insert, update, delete on KOMPLEX                 to ROLE_USER, ROLE_ADMIN;
grant insert, update, delete on KOMP_MOD                to ROLE_USER, ROLE_ADMIN;
grant insert, update, delete on MATERIALS               to ROLE_USER, ROLE_ADMIN;
grant insert, update, delete on MAT_OPER                to ROLE_USER, ROLE_ADMIN;

-- and prices.
grant insert, update, delete on MONEY                   to ROLE_USER, ROLE_ADMIN;
grant insert, update, delete on CURS_MONEY              to ROLE_USER, ROLE_ADMIN;
grant insert, update, delete on CONVERT_COST            to ROLE_USER, ROLE_ADMIN;
grant insert, update, delete on PRICE_SOURCE            to ROLE_USER, ROLE_ADMIN;
grant insert, update, delete on PARTS_MONEY             to ROLE_USER, ROLE_ADMIN;
grant insert, update, delete on MAT_MONEY               to ROLE_USER, ROLE_ADMIN;
grant insert, update, delete on MOD_MOD_MONEY           to ROLE_USER, ROLE_ADMIN;
grant insert, update, delete on GROUP_WORKS_PROFILES    to ROLE_USER, ROLE_ADMIN;
grant insert, update, delete on GROUP_WORKS_MONEY       to ROLE_USER, ROLE_ADMIN;

-- They take new ids for these.
grant usage on sequence GEN_COUNTRY_ID              to ROLE_USER, ROLE_ADMIN;
grant usage on sequence GEN_REGIONS_ID              to ROLE_USER, ROLE_ADMIN;
grant usage on sequence GEN_CITIES_ID               to ROLE_USER, ROLE_ADMIN;
grant usage on sequence GEN_STREETS_ID              to ROLE_USER, ROLE_ADMIN;
grant usage on sequence GEN_POSTS_ID                to ROLE_USER, ROLE_ADMIN;
grant usage on sequence GEN_ADRESS_FULL_ID          to ROLE_USER, ROLE_ADMIN;
grant usage on sequence GEN_FIRM_EXE_ID             to ROLE_USER, ROLE_ADMIN;
grant usage on sequence GEN_FIRM_CLIENT_ID          to ROLE_USER, ROLE_ADMIN;
grant usage on sequence GEN_EXPERTS_ID              to ROLE_USER, ROLE_ADMIN;
grant usage on sequence GEN_CLIENTS_ID              to ROLE_USER, ROLE_ADMIN;
grant usage on sequence GEN_DOGOVORS_ID             to ROLE_USER, ROLE_ADMIN;
grant usage on sequence GEN_GROUP_WORKS_PROFILES_ID to ROLE_USER, ROLE_ADMIN;
grant usage on sequence GEN_AKTS_ID                 to ROLE_USER, ROLE_ADMIN;
grant usage on sequence GEN_AKTS_WORKS_ID           to ROLE_USER, ROLE_ADMIN;
grant usage on sequence GEN_AKTS_DAMAGES_ID         to ROLE_USER, ROLE_ADMIN;
grant usage on sequence GEN_AKTS_PHOTOS_ID          to ROLE_USER, ROLE_ADMIN;
grant usage on sequence GEN_CONCLUSIONS_ID          to ROLE_USER, ROLE_ADMIN;
grant usage on sequence GEN_CONCL_WORKS_ID          to ROLE_USER, ROLE_ADMIN;
grant usage on sequence GEN_CONCL_PARTS_ID          to ROLE_USER, ROLE_ADMIN;
grant usage on sequence GEN_CONCL_MATS_ID           to ROLE_USER, ROLE_ADMIN;
grant usage on sequence GEN_CONCL_MOD_COST_ID       to ROLE_USER, ROLE_ADMIN;
grant usage on sequence GEN_MONEY_ID                to ROLE_USER, ROLE_ADMIN;
grant usage on sequence GEN_MATERIALS_ID            to ROLE_USER, ROLE_ADMIN;
grant usage on sequence GEN_PRICE_SOURCE_ID         to ROLE_USER, ROLE_ADMIN;
grant usage on sequence GEN_PARTS_ID                to ROLE_USER, ROLE_ADMIN;
grant usage on sequence GEN_KOMPLEX_ID              to ROLE_USER, ROLE_ADMIN;

-- Settings and report templates are the administrator's.
grant update on SETTINGS to ROLE_ADMIN;
grant insert, update, delete on REPORTS to ROLE_ADMIN;
grant usage on sequence GEN_REPORTS_ID to ROLE_ADMIN;

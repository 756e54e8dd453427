-- Extendable selection lists of the building pages: designations of a
-- building's use, special building parts, special fittings, inventory and
-- outdoor facilities. The installation fills them; the clerk extends them.

CREATE TABLE N_NUTZUNG_BEBAUT (
    ID INTEGER NOT NULL PRIMARY KEY,
    BEZ VARCHAR(50),
    SORT_ORDER INTEGER
);

CREATE TABLE N_BESONDERE_BAUTEILE (
    ID INTEGER NOT NULL PRIMARY KEY,
    BEZ VARCHAR(50),
    SORT_ORDER INTEGER
);

CREATE TABLE N_BESONDERE_EINRICHTUNG (
    ID INTEGER NOT NULL PRIMARY KEY,
    BEZ VARCHAR(50),
    SORT_ORDER INTEGER
);

CREATE TABLE N_INVENTAR (
    ID INTEGER NOT NULL PRIMARY KEY,
    BEZ VARCHAR(50),
    SORT_ORDER INTEGER
);

CREATE TABLE N_AUSSENANLAGEN (
    ID INTEGER NOT NULL PRIMARY KEY,
    BEZ VARCHAR(50),
    SORT_ORDER INTEGER
);

-- Total useful life of the NHK 2000 value list per building kind, level
-- (1 luxus ... 5 einfach) and building type; filled by the user or an
-- import (no published figures ship with the program).
CREATE TABLE N_NHK2000_GND (
    ID INTEGER NOT NULL PRIMARY KEY,
    ID_GEBAEUDEART INTEGER,
    ID_STANDARD INTEGER,
    ID_GEBAEUDETYP INTEGER,
    GND DOUBLE PRECISION
);

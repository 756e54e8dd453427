-- Incidental-cost share (percent) included in the NHK 2010 cost figures of a building type (value-list key).
CREATE TABLE N_NHK2010_BAUNEBENKOSTEN (
    ID INTEGER NOT NULL PRIMARY KEY,
    ID_GEBAEUDETYP INTEGER,
    PROZENT DOUBLE PRECISION
);

-- The protocol of the SC GIS link's PostGIS mirror: one row per protocol
-- line of a synchronisation run, written while the installation's setting
-- SCGIS/DBMessageLog is "TRUE". VERTRAG holds registration number and year
-- of the contract (empty after the contract was deleted).
CREATE TABLE GIS_SYNCHRONISIERUNG (
    ID INTEGER NOT NULL PRIMARY KEY,
    BENUTZER VARCHAR(100),
    ZEIT_DATUM VARCHAR(25),
    VERTRAG VARCHAR(40),
    NACHRICHT VARCHAR(4000)
);

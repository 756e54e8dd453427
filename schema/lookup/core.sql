-- The lookup database holds place names, postcodes and further lookup
-- lists; each subsystem adds the tables it owns in a script of its own
-- beside this one.

-- Maintenance log of the administration tool: one row per server operation on this database.
CREATE TABLE QZ_DB_LOG (
    ID INTEGER NOT NULL PRIMARY KEY,
    DATUM VARCHAR(20),
    ZEIT VARCHAR(40),
    AKTION VARCHAR(255),
    VERSION VARCHAR(20)
);

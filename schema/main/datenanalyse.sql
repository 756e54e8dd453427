-- The export profiles of the data analysis: a profile (negative ID: a
-- delivered standard profile that cannot be changed) names per column group
-- the fields that become columns; the field rows of profile -10 are the
-- catalogue of all fields a group offers. A field row's ID gives its column
-- order within the group.
CREATE TABLE EXCEL_AUSWAHL (
    ID INTEGER NOT NULL PRIMARY KEY,
    BEZEICHNUNG VARCHAR(50),
    BEMERKUNG VARCHAR(1000)
);

CREATE TABLE EXCEL_FELDER (
    ID INTEGER NOT NULL PRIMARY KEY,
    ID_EXCEL_AUSWAHL INTEGER NOT NULL,
    GRUPPE VARCHAR(20) NOT NULL,
    FELD VARCHAR(50),
    TITEL_ORIGINAL VARCHAR(100),
    TITEL_NEU VARCHAR(100),
    MASKE VARCHAR(50),
    N_TABELLE VARCHAR(50),
    N_FELD_ID VARCHAR(50),
    N_FELD_BEZ VARCHAR(50)
);

CREATE INDEX IX_EXCEL_FELDER_PROFIL ON EXCEL_FELDER (ID_EXCEL_AUSWAHL, GRUPPE);

CREATE TABLE EXCEL_GRUPPE (
    ID INTEGER NOT NULL PRIMARY KEY,
    GRUPPE VARCHAR(20) NOT NULL,
    BESCHREIBUNG VARCHAR(100) NOT NULL
);

SET TERM ^ ;

-- a deleted profile takes its field rows along (the catalogue has no
-- profile row of its own, so there is no foreign key)
CREATE OR ALTER TRIGGER TAD_EXCEL_AUSWAHL FOR EXCEL_AUSWAHL AFTER DELETE AS
BEGIN
  DELETE FROM EXCEL_FELDER WHERE ID_EXCEL_AUSWAHL = OLD.ID;
END^

SET TERM ; ^

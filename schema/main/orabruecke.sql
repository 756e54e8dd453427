-- The Oracle bridge: the stored connection to the outside Oracle database
-- (one row per kind of outside database, the bridge uses "ORA"). The column
-- order is part of the format: the bridge reads the columns after DBMS by
-- position. PASSWORT stays empty: the password is kept in the secret store.
CREATE TABLE VERBINDUNGSDATEN (
    DBMS VARCHAR(3) NOT NULL PRIMARY KEY,
    BENUTZER VARCHAR(60),
    PASSWORT VARCHAR(20),
    HOST VARCHAR(50),
    PORT INTEGER,
    DATENBANK VARCHAR(50)
);

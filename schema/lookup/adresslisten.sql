-- The choice lists of the address fields of parties and addresses:
-- salutations, occupations, titles, countries, and for their further
-- contacts the kinds of entry and the functions.

-- Salutations ("Herr", "Frau", "Firma" ...).
CREATE TABLE N_ANREDE (
    ID INTEGER NOT NULL PRIMARY KEY,
    ANREDE VARCHAR(30),
    SORT_ORDER INTEGER
);

-- Occupations.
CREATE TABLE N_BERUF (
    ID INTEGER NOT NULL PRIMARY KEY,
    BEZ VARCHAR(30),
    SORT_ORDER INTEGER
);

-- Academic and other titles.
CREATE TABLE N_TITEL (
    ID INTEGER NOT NULL PRIMARY KEY,
    TITEL VARCHAR(30),
    SORT_ORDER INTEGER
);

-- Countries by their short sign.
CREATE TABLE N_NATION (
    ID INTEGER NOT NULL PRIMARY KEY,
    BEZ VARCHAR(3),
    SORT_ORDER INTEGER
);

-- Kinds of a contact entry ("Telefon", "Fax", "E-Mail" ...).
CREATE TABLE N_TELEFONART (
    ID INTEGER NOT NULL PRIMARY KEY,
    ART VARCHAR(20),
    SORT_ORDER INTEGER
);

-- Functions of a contact person.
CREATE TABLE N_AUFGABENBEREICH (
    ID INTEGER NOT NULL PRIMARY KEY,
    BEZ VARCHAR(50),
    SORT_ORDER INTEGER
);

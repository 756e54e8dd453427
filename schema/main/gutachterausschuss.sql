-- Composition of the expert committee: the professions offered for its
-- members (the members themselves live in the user's settings).
CREATE TABLE N_INI_GAA_BERUF (
    ID INTEGER NOT NULL PRIMARY KEY,
    BEZ VARCHAR(255),
    SORT_ORDER INTEGER
);

-- Choice lists of the criteria windows of the purchase-price enquiry that no
-- capture page keeps: residential locations, equipment standards of
-- condominiums and special features (the uses of rental units are the
-- income page's list). Filled by the committee; the windows offer what
-- they hold.

CREATE TABLE N_WOHNLAGE (ID INTEGER NOT NULL PRIMARY KEY, BEZ VARCHAR(100), SORT_ORDER INTEGER);
CREATE TABLE N_AUSSTATTUNGSSTANDARD (ID INTEGER NOT NULL PRIMARY KEY, BEZ VARCHAR(100), SORT_ORDER INTEGER);
CREATE TABLE N_BESONDERHEITEN (ID INTEGER NOT NULL PRIMARY KEY, BEZ VARCHAR(100), SORT_ORDER INTEGER);

#pragma once

// One field of a record of the web-edition export: its element name in the
// document and its kind. Kind 0 is a plain value, 1 a key text of a closed
// key list (written as the attribute "text" of an empty element), 2 a key
// text of an open key list (written like a plain value).
struct TFeld {
    const char *Feldname;
    int Feldart;
};

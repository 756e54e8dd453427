#pragma once

#include "contract/tdm_listenmodul.h"

// The one lookup list of the condominium pages: the sub-markets N_TEILMARKT
// (key ID, text BEZ), in a transaction of its own on the main database.
class TDM_Nachschlagelisten_Teileigentum : public TDM_Listenmodul
{
    Q_OBJECT
public:
    explicit TDM_Nachschlagelisten_Teileigentum(TDM_Datenbanken *Datenbanken, QObject *owner = nullptr);
    ~TDM_Nachschlagelisten_Teileigentum() override;

    // False (logged in the central error list) when the list cannot open.
    bool Open_Teileigentum();
    void Close_Teileigentum();

    qz::fb::Transaction *const IBTransaction_Teileigentum;
    qz::data::Query *const IBQuery_N_TEILMARKT;
    qz::data::DataSource *const DS_N_TEILMARKT;
};

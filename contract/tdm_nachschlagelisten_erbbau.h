#pragma once

#include "contract/tdm_listenmodul.h"

// The lookup lists of the hereditary building right page: reversion
// agreements, ways of payment, the buyer kinds of a building right and of
// a ground-lease plot and the particulars of a purchase, in a transaction
// of their own on the main database. One instance for the run.
class TDM_Nachschlagelisten_Erbbau : public TDM_Listenmodul
{
    Q_OBJECT
public:
    explicit TDM_Nachschlagelisten_Erbbau(TDM_Datenbanken *Datenbanken, QObject *owner = nullptr);
    ~TDM_Nachschlagelisten_Erbbau() override;

    // Opens the five lists; false (logged in the central error list, all
    // closed) when one cannot open.
    bool Open_Erbbau();
    void Close_Erbbau();

    qz::fb::Transaction *const IBTransaction_Erbbau;
};

// The instance of the run; null while there is none.
extern QPointer<TDM_Nachschlagelisten_Erbbau> DM_Nachschlagelisten_Erbbau;

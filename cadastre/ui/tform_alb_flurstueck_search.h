/*
 * Declares a search window that holds its own search object.
 */
#pragma once

#include "cadastre/talb_flurstueckssuche.h"
#include "cadastre/ui/tform_alb_suche.h"

namespace qz::data {
class DataSet;
}

// "ALB Flurstückseinträge übernehmen": the search of the listed parcels.
class TForm_alb_Flurstueck_search : public TForm_ALB_Suche
{
    Q_OBJECT
public:
    // Modul and Tabelle are kept by reference and must outlive the window.
    TForm_alb_Flurstueck_search(QWidget *owner, TDM_ALB_ODBC &Modul, qz::data::DataSet &Tabelle);

    static QList<TALB_Flurstueckssuche::Zeile> Zeilen(qz::data::DataSet &Tabelle);

private:
    TALB_Flurstueckssuche m_suche;
};

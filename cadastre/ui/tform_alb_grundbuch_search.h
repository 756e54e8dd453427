/*
 * Declares a search dialog that adds to its base the conversion of table rows into search keys and
 * the search object its callbacks use.
 */
#pragma once

#include "cadastre/talb_grundbuchsuche.h"
#include "cadastre/ui/tform_alb_suche.h"

namespace qz::data {
class DataSet;
}

// "ALB Grundbucheinträge übernehmen": the search of the listed sheets.
class TForm_alb_Grundbuch_search : public TForm_ALB_Suche
{
    Q_OBJECT
public:
    TForm_alb_Grundbuch_search(QWidget *owner, TDM_ALB_ODBC &Modul, qz::data::DataSet &Tabelle);

    static QList<TALB_Grundbuchsuche::Zeile> Zeilen(qz::data::DataSet &Tabelle);

private:
    TALB_Grundbuchsuche m_suche;
};

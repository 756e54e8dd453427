#pragma once

// "Einzelanpassungen": the contracts of a list with their mark for the
// individual conversion to the standard land value (column "Anpassen").
// A double click toggles a row's mark, a click on the title "Anpassen"
// inverts every mark; OK ("Anpassung an BRW") confirms the choice.

#include "widgets/forms/ui/tform_stddlg.h"

#include <QPointer>

#include <array>
#include <functional>

class QToolButton;
class TCheckDBGrid;
namespace qz::data {
class DataSet;
class DataSource;
} // namespace qz::data

class TForm_BodenpreisIndexEinzelauswahl : public TForm_StdDlg
{
    Q_OBJECT
public:
    explicit TForm_BodenpreisIndexEinzelauswahl(QWidget *owner = nullptr);

    // The list (columns of qz::landindex::Anpassungsliste_Lesen) and how a
    // mark is toggled by the row's ID and every mark inverted; without them
    // the marks of the list itself change.
    void Setze_Liste(qz::data::DataSet *Liste, std::function<void(int ID)> Umschalten = {},
                     std::function<void()> Invertieren = {});

    void Zeile_Umschalten();
    void Alle_Invertieren();

    TCheckDBGrid *Raster;
    std::array<QToolButton *, 4> Navigator {};

private:
    QPointer<qz::data::DataSet> m_liste;
    qz::data::DataSource *m_quelle;
    std::function<void(int)> m_umschalten;
    std::function<void()> m_invertieren;
};

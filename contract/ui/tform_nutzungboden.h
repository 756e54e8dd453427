#pragma once

// Single-row dialogs on a list of the open contract: the uses and soil
// quality of a parcel of agricultural land ("Nutzung(en) und
// Bodenqualität") and one reversion reason of a hereditary building right
// ("Heimfall"). Shown, the current row is put into edit state (an empty
// list gets a new row) unless the contract is read-only; OK posts it, any
// other close cancels it.

#include "contract/ui/tform_landseiten.h"
#include "core/dienste.h"

class TQZIBComboEdit;
namespace qz::data {
class DataSet;
class DataSource;
class DBNavigator;
} // namespace qz::data

class TForm_Einzelzeile : public TForm_ZeilenDlg
{
    Q_OBJECT
public:
    TForm_Einzelzeile(qz::Dienste &Dienste, qz::data::DataSet *DataSet, const QString &Caption,
                      const QList<Landfeld> &Felder, bool Navigator, QWidget *owner = nullptr);
    QWidget *Feld(const QString &Spalte) const;
    qz::data::DBNavigator *Navigator = nullptr;

protected:
    void FormShow() override;
    void done(int r) override;

private:
    qz::data::DataSet *m_ds;
    QList<TQZIBComboEdit *> m_listen;
    QString m_erstes;
};

class TForm_NutzungBoden : public TForm_Einzelzeile
{
    Q_OBJECT
public:
    explicit TForm_NutzungBoden(qz::Dienste &Dienste, QWidget *owner = nullptr);
};

class TForm_Erbbaurecht_Heimfall : public TForm_Einzelzeile
{
    Q_OBJECT
public:
    explicit TForm_Erbbaurecht_Heimfall(qz::Dienste &Dienste, QWidget *owner = nullptr);
};

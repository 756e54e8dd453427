#pragma once

#include "statistics/tdm_formelassistent.h"
#include "widgets/forms/ui/tform_stddlg.h"

#include <memory>
#include <vector>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;
class QToolButton;

// "Formel öffnen" / "Formel speichern": the stored free formulas of a kind
// with a name filter; opens one by its name or stores the given formula
// under the typed name, replacing one of that name (names compare without
// regard to case, here as in the store).
class TForm_StatistikmodulFormelassistentOpen : public TForm_StdDlg
{
    Q_OBJECT
public:
    enum Modus { Speichern = 0, Oeffnen = 1 };

    TForm_StatistikmodulFormelassistentOpen(QWidget *owner, TDM_Datenbanken &dm);
    ~TForm_StatistikmodulFormelassistentOpen() override;

    void Setze_Art(int art) { m_art = art; }
    void Setze_Modus(int modus);
    // save mode: the formula text to store
    void Setze_Formel(const QString &formel) { m_formel = formel; }
    // Shows the dialog modally; true on OK. Without a kind it raises.
    bool Ausfuehren();
    int Formel_ID() const { return m_id; }
    QString Formel() const { return m_formel; }

    QLineEdit *EditFilter;
    QTableWidget *Liste;
    QPlainTextEdit *MemoBeschreibung;
    QLineEdit *EditName;
    QPushButton *btnLoeschen;
    QPushButton *btnUmbenennen;

    // the list as shown (filter applied)
    const std::vector<TDM_FormelAssistent::Freie_Formel> &Gezeigt() const { return m_gezeigt; }
    // OK: false leaves the dialog open
    bool Bestaetigen();
    void Loeschen();
    void Umbenennen();

protected:
    void showEvent(QShowEvent *e) override;

private:
    void Laden(int id);
    void Zeile_Gewaehlt();
    int Aktuelle_ID() const;

    TDM_Datenbanken &m_dm;
    std::unique_ptr<TDM_FormelAssistent> m_store;
    int m_art = -1;
    Modus m_modus = Oeffnen;
    QString m_formel;
    int m_id = 0;
    std::vector<TDM_FormelAssistent::Freie_Formel> m_alle;
    std::vector<TDM_FormelAssistent::Freie_Formel> m_gezeigt;
};

#pragma once

// "Standard Schablone für freie Eingabefelder": presets of the eight free
// text and eight free number fields of a contract per sub-market, or per
// sub-market and object type, kept in the settings table (groups
// "FREIESTEXTFELD" and "NUMERISCHFELD", keys suffixed by the sub-market's
// ID, followed by the object type's ID when both are greater than 0).

#include <QDialog>

#include <vector>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace qz::fb {
class Database;
}

namespace qz::dbwart {

class Tfrm_SchabloneTextfelder : public QDialog
{
    Q_OBJECT
public:
    explicit Tfrm_SchabloneTextfelder(fb::Database &db, QWidget *owner = nullptr);

    // The key suffix of a sub-market and object type (2 and 13 give "213").
    static QString Suffix(int teilmarkt, int objektart);

    void FormShow();
    void cb_TeilmarktChange();
    void cb_ObjektartChange();
    void cxbtn_speichernClick();

    void Felder_Leeren();
    void Textfelder_Laden(int teilmarkt, int objektart);
    void Zahlfelder_Laden(int teilmarkt, int objektart);
    void Textfelder_Speichern(int teilmarkt, int objektart);
    void Zahlfelder_Speichern(int teilmarkt, int objektart);
    bool Textfelder_Unveraendert(const QString &suffix) const;
    bool Zahlfelder_Unveraendert(const QString &suffix) const;
    void Teilmaerkte_Laden();
    void Objektarten_Laden(int teilmarkt);

    // The field of the text preset (spalte 0 "Merkmal", 1 "Beschreibung")
    // or the number preset (0 "Merkmal", 1 "Wert", 2 "Einheit") of field i
    // (1 to 8).
    QLineEdit *Textfeld(int i, int spalte) const;
    QLineEdit *Zahlfeld(int i, int spalte) const;

    // The key on display.
    int Aktueller_Teilmarkt() const { return m_teilmarkt; }
    int Aktuelle_Objektart() const { return m_objektart; }

    QComboBox *cb_Teilmarkt, *cb_Objektart;
    QPushButton *cxbtn_speichern, *btnClose;

    // One edit field: its settings group and key without the suffix.
    struct Feld {
        QLineEdit *edit;
        QString gruppe, kuerzel;
    };

private:
    void laden(const std::vector<Feld> &felder, int teilmarkt, int objektart);
    void speichern(const std::vector<Feld> &felder, const QString &suffix);
    bool unveraendert(const std::vector<Feld> &felder, const QString &suffix) const;
    // The ID of the entry chosen in a list; 0 for the first entry or none.
    static int gewaehlt(const QComboBox *liste);
    // Asks to keep the edits of the key on display when they differ from
    // the stored values.
    void Aenderungen_Sichern();

    fb::Database &m_db;
    std::vector<Feld> m_text, m_zahl; // in the order of the settings table
    int m_teilmarkt = 0, m_objektart = 0;
};

} // namespace qz::dbwart

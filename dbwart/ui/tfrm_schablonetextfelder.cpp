/*
 * Edits preset contents for the free fields of a contract. Each edit field is kept as a Feld with
 * its group and bare key; loading, saving and comparing run over those lists and append the key
 * suffix from Suffix. Moving from one loaded preset to another first offers to save pending edits
 * under the old key, then loads the new one. m_teilmarkt and m_objektart hold the key on display;
 * laden moves them, so Aenderungen_Sichern has to run before it.
 */
#include "dbwart/ui/tfrm_schablonetextfelder.h"

#include "core/dialogs.h"
#include "core/tdbeinstellungen.h"
#include "platform/firebird/database.h"
#include "platform/firebird/statement.h"
#include "platform/firebird/transaction.h"

#include "dbwart/fehlertext.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace qz::dbwart {

namespace {

// Also the stride by which Textfeld and Zahlfeld find a field, not just the number of rows.
constexpr int kSchabloneFelder = 8;

// The columns of the two groups: settings group, key pattern (%1 = the
// field number), column title.
struct SchabloneSpalte {
    const char *gruppe, *muster, *titel;
};
// The position in this array is the spalte of Textfeld, and in the next array that of Zahlfeld, so
// reordering columns changes what their callers get.
const SchabloneSpalte kTextspalten[] = {{"FREIESTEXTFELD", "FREI_TEXT_%1_LABEL", "Merkmal"},
                               {"FREIESTEXTFELD", "FREI_TEXT_%1", "Beschreibung"}};
const SchabloneSpalte kZahlspalten[] = {{"NUMERISCHFELD", "NUM_TEXT_%1_LABEL", "Merkmal"},
                               {"NUMERISCHFELD", "NUM_WERT_%1", "Wert"},
                               {"NUMERISCHFELD", "NUM_EINHEIT_%1", "Einheit"}};

// A group of fields in a grid (rows = field numbers, columns as above);
// the fields in the order of the settings table: column by column.
template <size_t N>
QGroupBox *baueSchablonengruppe(const QString &titel, const QString &zeile, const SchabloneSpalte (&spalten)[N],
                      std::vector<Tfrm_SchabloneTextfelder::Feld> &felder)
{
    auto *box = new QGroupBox(titel);
    auto *g = new QGridLayout(box);
    // Fields are appended column by column, so field i of column s ends at index s * 8 + i - 1.
    // The row captions are added in the first pass only.
    for (size_t s = 0; s < N; ++s) {
        g->addWidget(new QLabel(QLatin1String(spalten[s].titel)), 0, int(s) + 1);
        for (int i = 1; i <= kSchabloneFelder; ++i) {
            if (s == 0)
                g->addWidget(new QLabel(zeile.arg(i)), i, 0);
            auto *edit = new QLineEdit;
            // Pattern FREI_TEXT_%1_LABEL and field 3 give FREI_TEXT_3_LABEL; for sub-market 2 and
            // object type 13 the stored key is then FREI_TEXT_3_LABEL213.
            const QString kuerzel = QString::fromLatin1(spalten[s].muster).arg(i);
            edit->setObjectName(QStringLiteral("edt_%1").arg(kuerzel));
            g->addWidget(edit, i, int(s) + 1);
            felder.push_back({edit, QLatin1String(spalten[s].gruppe), kuerzel});
        }
    }
    return box;
}

} // namespace

// Without an object type only the sub-market counts: 2 and 0 give "2", 0 and 0 give "0".
QString Tfrm_SchabloneTextfelder::Suffix(int teilmarkt, int objektart)
{
    return teilmarkt > 0 && objektart > 0 ? QString::number(teilmarkt) + QString::number(objektart)
                                          : QString::number(teilmarkt);
}

// Keeps a reference to db, which must outlive the dialog. The sub-markets are loaded at the end
// through FormShow, outside Fehler_Anzeigen, so an exception there reaches the creator of the
// dialog.
Tfrm_SchabloneTextfelder::Tfrm_SchabloneTextfelder(fb::Database &db, QWidget *owner)
    : QDialog(owner)
    , cb_Teilmarkt(new QComboBox)
    , cb_Objektart(new QComboBox)
    , cxbtn_speichern(new QPushButton(QStringLiteral("Speichern")))
    , btnClose(new QPushButton(QStringLiteral("&Schließen")))
    , m_db(db)
{
    setObjectName(QStringLiteral("frm_SchabloneTextfelder"));
    setWindowTitle(QStringLiteral("Standard Schablone für freie Eingabefelder"));
    cb_Teilmarkt->setObjectName(QStringLiteral("cb_Teilmarkt"));
    cb_Objektart->setObjectName(QStringLiteral("cb_Objektart"));
    cxbtn_speichern->setObjectName(QStringLiteral("cxbtn_speichern"));
    btnClose->setObjectName(QStringLiteral("btnClose"));
    auto *auswahl = new QGroupBox(QStringLiteral(" Auswahl "));
    auto *af = new QFormLayout(auswahl);
    af->addRow(QStringLiteral("Teilmarkt:"), cb_Teilmarkt);
    af->addRow(QStringLiteral("Objektart:"), cb_Objektart);
    auto *haupt = new QVBoxLayout(this);
    haupt->addWidget(auswahl);
    haupt->addWidget(baueSchablonengruppe(QStringLiteral(" Textfelder "), QStringLiteral("freies Textfeld %1"), kTextspalten,
                                m_text));
    haupt->addWidget(baueSchablonengruppe(QStringLiteral(" numerische Felder "), QStringLiteral("freies numerisches Feld %1"),
                                kZahlspalten, m_zahl));
    auto *knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    knoepfe->addWidget(cxbtn_speichern);
    knoepfe->addWidget(btnClose);
    haupt->addLayout(knoepfe);
    cxbtn_speichern->setEnabled(false);
    // activated is sent for a user's choice, not for changes made in code, so filling or clearing
    // the lists does not start these handlers.
    connect(cb_Teilmarkt, &QComboBox::activated, this, [this] { Fehler_Anzeigen([this] { cb_TeilmarktChange(); }); });
    connect(cb_Objektart, &QComboBox::activated, this, [this] { Fehler_Anzeigen([this] { cb_ObjektartChange(); }); });
    connect(cxbtn_speichern, &QPushButton::clicked, this, [this] { Fehler_Anzeigen([this] { cxbtn_speichernClick(); }); });
    connect(btnClose, &QPushButton::clicked, this, &QDialog::accept);
    FormShow();
}

// Field 3 of column 1 is index 8 + 3 - 1 = 10. at() throws only outside the whole list; an i above
// 8 in column 0 would yield a field of column 1.
QLineEdit *Tfrm_SchabloneTextfelder::Textfeld(int i, int spalte) const
{
    return m_text.at(size_t(spalte * kSchabloneFelder + i - 1)).edit;
}

QLineEdit *Tfrm_SchabloneTextfelder::Zahlfeld(int i, int spalte) const
{
    return m_zahl.at(size_t(spalte * kSchabloneFelder + i - 1)).edit;
}

void Tfrm_SchabloneTextfelder::FormShow()
{
    Teilmaerkte_Laden();
}

void Tfrm_SchabloneTextfelder::Teilmaerkte_Laden()
{
    cb_Teilmarkt->clear();
    fb::Transaction t(&m_db);
    fb::Statement s(&m_db, &t);
    s.setSql(QStringLiteral("SELECT ID, BEZ FROM N_VERTRAG_TEILMARKT"));
    for (s.execute(); !s.eof(); s.next())
        cb_Teilmarkt->addItem(s.asString(1), s.value(0).toInt());
    s.close();
    t.commit();
    // addItem selects the first entry of an empty box; this takes the selection back so that the
    // user has to choose.
    cb_Teilmarkt->setCurrentIndex(-1);
}

void Tfrm_SchabloneTextfelder::Objektarten_Laden(int teilmarkt)
{
    cb_Objektart->clear();
    fb::Transaction t(&m_db);
    fb::Statement s(&m_db, &t);
    s.setSql(QStringLiteral("select *  from N_VERTRAG_OBJEKTART WHERE ID_N_VERTRAG_TEILMARKT=:ID ORDER BY SORT_ORDER"));
    s.param(QStringLiteral("ID")).setValue(teilmarkt);
    for (s.execute(); !s.eof(); s.next())
        cb_Objektart->addItem(s.value(QStringLiteral("BEZ")).toString(), s.value(QStringLiteral("ID")).toInt());
    s.close();
    t.commit();
    cb_Objektart->setCurrentIndex(-1);
}

// The position decides, not the ID: indexes -1 and 0 both give 0, later ones the ID stored with
// the entry.
int Tfrm_SchabloneTextfelder::gewaehlt(const QComboBox *liste)
{
    return liste->currentIndex() <= 0 ? 0 : liste->currentData().toInt();
}

// Empties the controls but not the key on display, so callers load a preset or reset the key right
// after.
void Tfrm_SchabloneTextfelder::Felder_Leeren()
{
    for (const auto *felder : {&m_text, &m_zahl})
        for (const Feld &f : *felder)
            f.edit->clear();
}

void Tfrm_SchabloneTextfelder::laden(const std::vector<Feld> &felder, int teilmarkt, int objektart)
{
    TDBEinstellungen store;
    store.setIBDatabase(&m_db);
    const QString suffix = Suffix(teilmarkt, objektart);
    for (const Feld &f : felder)
        f.edit->setText(store.ReadString(f.gruppe, f.kuerzel + suffix, QString()));
    // Both groups share this key, so they have to be loaded with the same pair.
    m_teilmarkt = teilmarkt;
    m_objektart = objektart;
}

void Tfrm_SchabloneTextfelder::speichern(const std::vector<Feld> &felder, const QString &suffix)
{
    TDBEinstellungen store;
    store.setIBDatabase(&m_db);
    for (const Feld &f : felder)
        store.WriteString(f.gruppe, f.kuerzel + suffix, f.edit->text());
    // Each call commits for itself, so the text and the number group are two separate steps;
    // without an active default transaction there is nothing to commit.
    if (fb::Transaction *t = m_db.defaultTransaction(); t && t->isActive())
        t->commit();
}

// Compares with what the store returns now, not with a copy from loading; an empty field equals a
// missing key.
bool Tfrm_SchabloneTextfelder::unveraendert(const std::vector<Feld> &felder, const QString &suffix) const
{
    TDBEinstellungen store;
    store.setIBDatabase(&m_db);
    for (const Feld &f : felder)
        if (f.edit->text() != store.ReadString(f.gruppe, f.kuerzel + suffix, QString()))
            return false;
    return true;
}

void Tfrm_SchabloneTextfelder::Textfelder_Laden(int teilmarkt, int objektart)
{
    laden(m_text, teilmarkt, objektart);
}

void Tfrm_SchabloneTextfelder::Zahlfelder_Laden(int teilmarkt, int objektart)
{
    laden(m_zahl, teilmarkt, objektart);
}

void Tfrm_SchabloneTextfelder::Textfelder_Speichern(int teilmarkt, int objektart)
{
    speichern(m_text, Suffix(teilmarkt, objektart));
}

void Tfrm_SchabloneTextfelder::Zahlfelder_Speichern(int teilmarkt, int objektart)
{
    speichern(m_zahl, Suffix(teilmarkt, objektart));
}

bool Tfrm_SchabloneTextfelder::Textfelder_Unveraendert(const QString &suffix) const
{
    return unveraendert(m_text, suffix);
}

bool Tfrm_SchabloneTextfelder::Zahlfelder_Unveraendert(const QString &suffix) const
{
    return unveraendert(m_zahl, suffix);
}

// Uses the remembered key because the lists already show the new choice. Any answer but Yes goes
// on without saving, and the load that follows replaces the edits.
void Tfrm_SchabloneTextfelder::Aenderungen_Sichern()
{
    const QString suffix = Suffix(m_teilmarkt, m_objektart);
    if (Textfelder_Unveraendert(suffix) && Zahlfelder_Unveraendert(suffix))
        return;
    if (MessageDlg(QStringLiteral("Bisherige Änderungen speichern"), MessageType::Confirmation,
                   DialogButton::Yes | DialogButton::No)
        == ModalResult::Yes) {
        Textfelder_Speichern(m_teilmarkt, m_objektart);
        Zahlfelder_Speichern(m_teilmarkt, m_objektart);
    }
}

void Tfrm_SchabloneTextfelder::cb_TeilmarktChange()
{
    // The first entry stands for no sub-market: fields, object types and the remembered key go
    // back to empty, and saving is off.
    if (cb_Teilmarkt->currentIndex() == 0) {
        Felder_Leeren();
        cb_Objektart->clear();
        m_teilmarkt = m_objektart = 0;
        cxbtn_speichern->setEnabled(false);
        return;
    }
    const int teilmarkt = gewaehlt(cb_Teilmarkt);
    cxbtn_speichern->setEnabled(teilmarkt > 0);
    // Before the first choice m_teilmarkt is 0 and no preset is on display that could be saved.
    if (m_teilmarkt > 0 && m_teilmarkt != teilmarkt)
        Aenderungen_Sichern();
    if (teilmarkt != m_teilmarkt) {
        Felder_Leeren();
        cb_Objektart->clear();
    }
    // Object type 0 loads the preset of the sub-market itself, for instance suffix "2". The object
    // types loaded afterwards come without a selection, which fits m_objektart = 0.
    Textfelder_Laden(teilmarkt, 0);
    Zahlfelder_Laden(teilmarkt, 0);
    Objektarten_Laden(teilmarkt);
}

void Tfrm_SchabloneTextfelder::cb_ObjektartChange()
{
    // The first entry of the object types gives 0 and so leads back to the preset of the
    // sub-market alone.
    const int teilmarkt = gewaehlt(cb_Teilmarkt);
    const int objektart = gewaehlt(cb_Objektart);
    Aenderungen_Sichern();
    if (objektart != m_objektart)
        Felder_Leeren();
    Textfelder_Laden(teilmarkt, objektart);
    Zahlfelder_Laden(teilmarkt, objektart);
}

void Tfrm_SchabloneTextfelder::cxbtn_speichernClick()
{
    cxbtn_speichern->setEnabled(false);
    // Gives the button back on every way out, also when saving throws.
    struct Wieder {
        QPushButton *knopf;
        ~Wieder() { knopf->setEnabled(true); }
    } wieder {cxbtn_speichern};
    const int teilmarkt = gewaehlt(cb_Teilmarkt);
    const int objektart = gewaehlt(cb_Objektart);
    Textfelder_Speichern(teilmarkt, objektart);
    Zahlfelder_Speichern(teilmarkt, objektart);
}

} // namespace qz::dbwart

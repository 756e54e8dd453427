// The page "Bearbeitung" of the entry window: who captured and edited the
// contract, its history with the staff lists, the evaluation boxes, the
// remarks of the capture and of the history, the lock, the check and the
// committee code.

#include "contract/ui/tform_bemerkungen.h"
#include "contract/ui/tform_erfunb.h"
#include "contract/ui/tform_gaakennung.h"
#include "core/auswahllisten.h"
#include "core/db_utils.h"
#include "core/dialogs.h"
#include "core/mainwindowlink.h"
#include "core/qzexception.h"
#include "core/tdm_datenbanken.h"
#include "core/tstandardeinstellungen.h"
#include "platform/data/dataset.h"
#include "platform/data/datasource.h"
#include "platform/data/query.h"
#include "platform/data/rowkeeper.h"
#include "platform/data/ui/databinding.h"
#include "widgets/controls/ui/tbmdbdateedit.h"
#include "widgets/controls/ui/tqz_dbedit.h"
#include "widgets/controls/ui/tqzibcomboedit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

using namespace qz;

namespace {

// The fields of the groups " Erfassung " and " Historie ": row, column pair,
// label, field and kind. Kinds: a read-only text, a date, a staff list, an
// extendable selection field (with its table and field-rights ID).
enum class BearbeitungArt { Nur_Lesen, Datum, Mitarbeiter, Auswahl };
// One row stands for one label and its control. Erzeuge_Historie walks the table and needs no code
// per field, so a new field of an existing kind is one more row here.
struct BearbeitungFeld {
    // Indexes the group boxes and their grids in Erzeuge_Historie, two of each, so only 0 and 1
    // are valid.
    int gruppe; // 0 Erfassung, 1 Historie
    // spalte counts pairs of label and control, not grid columns.
    int zeile, spalte;
    const char *label;
    const char *feld;
    BearbeitungArt art;
    // Read only for the kind Auswahl; rows of the other kinds leave both at their defaults.
    const char *tabelle = nullptr;
    int rechte = 0;
};

// The order of the Mitarbeiter rows decides which slot of Mitarbeiterlisten each list gets. The
// five such rows fill that array exactly, so a sixth needs a larger array in the header, otherwise
// the write runs past its end.
const BearbeitungFeld kBearbeitungFelder[] = {
    {0, 0, 0, "Kaufvertrag erfasst", "DATUM_ERSTELLT", BearbeitungArt::Nur_Lesen},
    {0, 0, 1, "durch", "USER_ERSTELLT", BearbeitungArt::Nur_Lesen},
    {0, 1, 0, "zuletzt bearbeitet", "DATUM_GEAENDERT", BearbeitungArt::Nur_Lesen},
    {0, 1, 1, "durch", "USER_GEAENDERT", BearbeitungArt::Nur_Lesen},
    {1, 0, 0, "eingegangen am", "EINGETRAGEN_AM", BearbeitungArt::Datum},
    {1, 1, 0, "vollständig bearbeitet", "VOLLSTAENDIG_AM", BearbeitungArt::Datum},
    {1, 1, 1, "durch", "VOLLSTAENDIG_DURCH", BearbeitungArt::Mitarbeiter},
    {1, 2, 0, "ausgewertet am", "AUSGEWERTET_AM", BearbeitungArt::Datum},
    {1, 2, 1, "durch", "AUSGEWERTET_DURCH", BearbeitungArt::Mitarbeiter},
    {1, 3, 0, "Fragebogen abgesandt am", "FRAGEBOGEN_DATUM", BearbeitungArt::Datum},
    {1, 3, 1, "durch", "FRAGEBOGEN_DURCH", BearbeitungArt::Mitarbeiter},
    {1, 3, 2, "an", "FRAGEBOGEN_AN", BearbeitungArt::Auswahl, "N_FRAGEBOGEN_AN", 362},
    {1, 4, 0, "erinnert am", "FRAGEBOGEN_ER_DATUM", BearbeitungArt::Datum},
    {1, 4, 1, "durch", "FRAGEBOGEN_ER_DURCH", BearbeitungArt::Mitarbeiter},
    {1, 5, 0, "sonstige Daten", "SONST_DATUM", BearbeitungArt::Datum},
    {1, 5, 1, "durch", "SONST_TEXT", BearbeitungArt::Mitarbeiter},
};

// The memos of the page: data source of the central data module, topic of
// the text modules, caption of the remarks dialog.
struct BearbeitungMemo {
    // A pointer to member keeps the table constant: the data source is looked up through m_dm only
    // when it is used.
    data::DataSource *TDM_Datenbanken::*quelle;
    int thema;
    const char *titel;
};
// The position matters: Erzeuge_Historie puts entry 0 into the history grid and entry 1 into the
// group of its own, and picks the object names by the same index.
const BearbeitungMemo kBearbeitungMemos[] = {
    {&TDM_Datenbanken::DS_Historie_Bemerkung, 1005, "Bemerkungen zur Historie"},
    {&TDM_Datenbanken::DS_Erfassung_Bemerkung, 1004, "Bemerkungen zur Erfassung"},
};

// Gives only the look of the button; the caller sets the object name and connects the click. The
// parent widget owns it.
QToolButton *bearbeitungTextknopf(QWidget *eltern)
{
    auto *b = new QToolButton(eltern);
    b->setText(QStringLiteral("&T "));
    b->setToolTip(QStringLiteral(" Auswahl von\n Textbausteinen "));
    return b;
}

} // namespace

// Builds the controls once and binds them to the contract's data sources. The layout of seite must
// already be a QVBoxLayout, since the cast is unchecked. The staff lists stay without entries
// until Fuelle_Mitarbeiterlisten, and the committee-code label stays empty until
// Zeige_GAA_Kennung.
void TForm_erfunb::Erzeuge_Historie(QWidget *seite)
{
    data::DataSource *vd = m_dm->DS_Vertragsdaten;
    auto *l = static_cast<QVBoxLayout *>(seite->layout());
    QGroupBox *gruppen[2] = {new QGroupBox(QStringLiteral(" Erfassung "), seite),
                             new QGroupBox(QStringLiteral(" Historie "), seite)};
    QGridLayout *raster[2] = {new QGridLayout(gruppen[0]), new QGridLayout(gruppen[1])};
    // Next free slot of Mitarbeiterlisten, advanced by each staff row of the table.
    int durch = 0;
    for (const BearbeitungFeld &f : kBearbeitungFelder) {
        QGroupBox *g = gruppen[f.gruppe];
        auto *label = new QLabel(QString::fromUtf8(f.label), g);
        QWidget *w = nullptr;
        const QString feld = QString::fromLatin1(f.feld);
        switch (f.art) {
        case BearbeitungArt::Nur_Lesen: {
            auto *e = new TQZ_DBEdit(g);
            e->SetDataSource(vd);
            e->SetDataField(feld);
            e->setQZ_EditType(ttCalc);
            e->setReadOnly(true);
            w = e;
            break;
        }
        case BearbeitungArt::Datum: {
            auto *d = new TBmDbDateEdit(g);
            d->SetDataSource(vd);
            d->SetDataField(feld);
            w = d;
            break;
        }
        case BearbeitungArt::Mitarbeiter: {
            auto *c = new QComboBox(g);
            // The clerk can only pick entries, not type a name. A stored name missing from the
            // settings therefore has to be added as an entry, which Setze_Mitarbeiterlisten does.
            c->setEditable(false);
            data::DataBinding::bind(c, vd, feld);
            Mitarbeiterlisten[durch++] = c;
            w = c;
            break;
        }
        case BearbeitungArt::Auswahl: {
            auto *c =
                Auswahlfeld(g, QStringLiteral("QZIBComboEdit2"), vd, feld, QString::fromLatin1(f.tabelle), f.rechte);
            Auswahlfelder_Bearbeitung.push_back(c);
            w = c;
            break;
        }
        }
        // A control that already has a name keeps it; the others are named after their field, for
        // example Bearbeitung_VOLLSTAENDIG_AM.
        if (w->objectName().isEmpty())
            w->setObjectName(QStringLiteral("Bearbeitung_") + feld);
        // Each pair takes two grid columns: "an" with spalte 2 puts its label into column 4 and
        // its control into column 5.
        raster[f.gruppe]->addWidget(label, f.zeile, f.spalte * 2);
        raster[f.gruppe]->addWidget(w, f.zeile, f.spalte * 2 + 1);
        // Matches just the two "durch" rows of the capture group. Their generic names are replaced
        // by fixed ones, and label and field go together into Erfasser_Felder so that they can be
        // handled as one set.
        if (f.gruppe == 0 && f.spalte == 1) {
            w->setObjectName(feld == QLatin1String("USER_ERSTELLT") ? QStringLiteral("dbEdtUserErstellt")
                                                                    : QStringLiteral("dbEdtUserGeaendert"));
            Erfasser_Felder << label << w;
        }
    }

    // the memos of the history and of the capture with their text-module buttons
    QWidget *memoEltern[2] = {gruppen[1], seite};
    QGroupBox *erfassung = new QGroupBox(QStringLiteral(" Bemerkungen zur Erfassung "), seite);
    // Replaces the page as parent before the loop reads the array, so that memo and button of the
    // capture are created inside their own group box.
    memoEltern[1] = erfassung;
    auto *erfassungLayout = new QHBoxLayout(erfassung);
    for (int i = 0; i < 2; ++i) {
        const BearbeitungMemo &m = kBearbeitungMemos[i];
        auto *memo = new QPlainTextEdit(memoEltern[i]);
        memo->setObjectName(i == 0 ? QStringLiteral("DBMemo_Historie") : QStringLiteral("DBMemo_Erfassung"));
        memo->setMaximumHeight(80);
        data::DataBinding::bind(memo, m_dm->*(m.quelle), QStringLiteral("TEXT"));
        QToolButton *knopf = bearbeitungTextknopf(memoEltern[i]);
        knopf->setObjectName(i == 0 ? QStringLiteral("SB_Textbausteine_Historie")
                                    : QStringLiteral("SB_Textbausteine_Erfassung"));
        // i is captured by value because the loop variable is gone when the click comes; the table
        // entry is then read again by that index.
        connect(knopf, &QToolButton::clicked, this, [this, i] {
            Fehler_Anzeigen([&] {
                const BearbeitungMemo &memo = kBearbeitungMemos[i];
                TForm_Bemerkungen d(m_dienste, this);
                d.setWindowTitle(QString::fromUtf8(memo.titel));
                // The dialog works on the same source and field as the memo on the page, so both
                // show one text. Its result is not evaluated here.
                d.Setze_Datenfeld(m_dm->*(memo.quelle), QStringLiteral("TEXT"));
                d.Textbaustein_ID = memo.thema;
                Dialog_Zeigen(d);
            });
        });
        if (i == 0) {
            raster[1]->addWidget(new QLabel(QStringLiteral("Bemerkungen:"), gruppen[1]), 6, 0);
            // Row 6 lies directly below the last history row of the table, which is row 5. Another
            // table row there would collide with the memo, which spans columns 1 to 4 with its
            // button in column 5.
            raster[1]->addWidget(memo, 6, 1, 1, 4);
            raster[1]->addWidget(knopf, 6, 5);
        } else {
            erfassungLayout->addWidget(memo, 1);
            erfassungLayout->addWidget(knopf);
        }
    }

    // evaluation: the four boxes by object type and three free ones
    auto *box = new QGroupBox(QStringLiteral(" für Auswertung geeignet "), seite);
    auto *v = new QGridLayout(box);
    // These boxes have no data binding, because their field is not fixed: the click handler reads
    // it from the property qz_feld each time and writes the value itself.
    for (int i = 0; i < 4; ++i) {
        auto *c = new QCheckBox(box);
        c->setObjectName(QStringLiteral("DBCheckBox_%1").arg(QChar(QLatin1Char('A' + i))));
        // clicked comes from a user action and not from setChecked, so displaying a stored value
        // does not write it back into the contract.
        connect(c, &QCheckBox::clicked, this, [this, c](bool an) {
            const QString feld = c->property("qz_feld").toString();
            // Without an assigned field, or on a read-only contract, the row is neither put into
            // edit mode nor changed.
            if (feld.isEmpty() || Nur_Lesen())
                return;
            data::Query &q = *m_dm->IBQuery_Vertragsdaten;
            Edit_DataSet(q);
            // The flag is stored as the text 1 or 0.
            q.fieldByName(feld).setAsString(an ? QStringLiteral("1") : QStringLiteral("0"));
        });
        v->addWidget(c, i, 0, 1, 2);
        DBCheckBox[i] = c;
    }
    // The free boxes follow the four above, which occupy rows 0 to 3: n = 1 gives row 4, the name
    // QZIBComboEdit3 and the field right 483. All three share one list table but have a right
    // each, up to 485.
    for (int n = 1; n <= 3; ++n) {
        auto *c = new QCheckBox(box);
        c->setObjectName(QStringLiteral("FLAG_SONST%1").arg(n));
        data::DataBinding::bind(c, vd, QStringLiteral("FLAG_SONST%1").arg(n));
        auto *text = Auswahlfeld(box, QStringLiteral("QZIBComboEdit%1").arg(n + 2), vd,
                                 QStringLiteral("TEXT_SONST%1").arg(n), QStringLiteral("N_AUSWERTUNG_SONST"), 482 + n);
        Auswahlfelder_Bearbeitung.push_back(text);
        v->addWidget(c, 3 + n, 0);
        v->addWidget(text, 3 + n, 1);
    }

    auto *sperre = new QGroupBox(QStringLiteral(" Vertragssperrung "), seite);
    auto *h = new QHBoxLayout(sperre);
    auto *gesperrt = new QCheckBox(QStringLiteral("Vertrag ist gesperrt"), sperre);
    gesperrt->setObjectName(QStringLiteral("DBCheckBox_Gesperrt"));
    data::DataBinding::bind(gesperrt, vd, QStringLiteral("VERTRAGABGESCHLOSSEN"));
    // The box only displays the lock. Ignoring mouse and focus keeps the clerk from toggling the
    // bound field directly, so that locking goes through ButtonAbgeschlossenClick; unlike a
    // disabled box it is not greyed.
    gesperrt->setAttribute(Qt::WA_TransparentForMouseEvents);
    gesperrt->setFocusPolicy(Qt::NoFocus);
    ButtonAbgeschlossen = new QPushButton(QStringLiteral("Vertrag sperren"), sperre);
    ButtonAbgeschlossen->setObjectName(QStringLiteral("ButtonAbgeschlossen"));
    connect(ButtonAbgeschlossen, &QPushButton::clicked, this, [this] { ButtonAbgeschlossenClick(); });
    h->addWidget(gesperrt);
    h->addWidget(ButtonAbgeschlossen);

    auto *pruefung = new QGroupBox(QStringLiteral(" Prüfung "), seite);
    auto *p = new QHBoxLayout(pruefung);
    const std::pair<const char *, const char *> pruefFelder[] = {{"Geprüft am", "PLAUSI_PRUEFDATUM"},
                                                                 {"Prüfstatus", "PLAUSI_MELDUNGSART"}};
    for (const auto &[label, feld] : pruefFelder) {
        auto *e = new TQZ_DBEdit(pruefung);
        e->setObjectName(QStringLiteral("Bearbeitung_") + QString::fromLatin1(feld));
        e->SetDataSource(vd);
        e->SetDataField(QString::fromLatin1(feld));
        e->setQZ_EditType(ttCalc);
        e->setReadOnly(true);
        p->addWidget(new QLabel(QString::fromUtf8(label), pruefung));
        p->addWidget(e);
    }
    BtnPlausi = new QPushButton(QStringLiteral("Vertrag pr&üfen"), pruefung);
    BtnPlausi->setObjectName(QStringLiteral("BtnPlausi"));
    p->addWidget(BtnPlausi);

    auto *gaa = new QGroupBox(QStringLiteral("Gutachterausschusskennung"), seite);
    gaa->setObjectName(QStringLiteral("pnlGAAKennung"));
    auto *gl = new QHBoxLayout(gaa);
    Label_GAAKennung = new QLabel(gaa);
    Label_GAAKennung->setObjectName(QStringLiteral("LU_GUTACHTERAUSSCHUSSKENNUNG"));
    auto *aendern = new QPushButton(QStringLiteral("GAA-Kennung ändern"), gaa);
    aendern->setObjectName(QStringLiteral("btnGAAKennung"));
    connect(aendern, &QPushButton::clicked, this, [this] { Fehler_Anzeigen([this] { btnGAAKennungClick(); }); });
    gl->addWidget(Label_GAAKennung, 1);
    gl->addWidget(aendern);
    // The member holds the whole group box, so label and button can be shown or hidden together.
    pnlGAAKennung = gaa;

    BitBtnNeuberechnung1 = new QPushButton(QStringLiteral("Vertrag neu berechnen"), seite);
    BitBtnNeuberechnung1->setObjectName(QStringLiteral("BitBtnNeuberechnung1"));

    auto *oben = new QHBoxLayout;
    auto *links = new QVBoxLayout;
    links->addWidget(gruppen[0]);
    links->addWidget(gruppen[1]);
    links->addWidget(erfassung);
    auto *rechts = new QVBoxLayout;
    rechts->addWidget(box);
    rechts->addWidget(sperre);
    rechts->addWidget(pruefung);
    rechts->addWidget(gaa);
    rechts->addWidget(BitBtnNeuberechnung1);
    // Takes up the spare height, so the groups on the right stay at the top beside the taller left
    // column.
    rechts->addStretch(1);
    oben->addLayout(links, 3);
    oben->addLayout(rechts, 2);
    l->addLayout(oben, 1);
}

// Rebuilds the entries and keeps each selection where the name still exists. Names that
// Setze_Mitarbeiterlisten had added are dropped, so with an open contract that method has to run
// afterwards to show them again.
void TForm_erfunb::Fuelle_Mitarbeiterlisten()
{
    QStringList namen;
    // Without display settings the lists hold just the empty entry.
    if (TStandardeinstellungen *s = MainWindowLink::current().Anzeigeeinstellungen())
        namen = s->Mitarbeiter_Namen;
    for (QComboBox *c : Mitarbeiterlisten) {
        if (!c)
            continue;
        // Has to be read before clear(), which also discards the current text.
        const QString alt = c->currentText();
        c->clear();
        // The empty entry at index 0 stands for "nobody" and is the fallback of the selection
        // below.
        c->addItem(QString());
        c->addItems(namen);
        // findText gives -1 for a name no longer listed, which max turns into the empty entry.
        // With the names A and B, a former B is found at index 2.
        c->setCurrentIndex(std::max(0, c->findText(alt)));
    }
}

// Brings the lists in line with the current contract row and then refreshes the committee-code
// label. With a closed query it leaves both as they are.
void TForm_erfunb::Setze_Mitarbeiterlisten()
{
    data::Query &v = *m_dm->IBQuery_Vertragsdaten;
    if (!v.isActive())
        return;
    for (QComboBox *c : Mitarbeiterlisten) {
        if (!c)
            continue;
        data::DataBinding *b = data::DataBinding::of(c);
        // The field comes from the binding made in Erzeuge_Historie, so no second list of field
        // names has to be kept in step. A missing binding or field counts as an empty value.
        const data::Field *f = b ? b->link().field() : nullptr;
        const QString wert = f ? f->asString() : QString();
        // Covers names that are stored in the contract but not in the settings, which could
        // otherwise not be selected. The comparison is case-sensitive.
        if (!wert.isEmpty() && c->findText(wert) < 0)
            c->addItem(wert);
        // The selection only mirrors the stored value; blocked signals keep it from being taken
        // for a choice of the clerk. The block ends with each pass of the loop.
        const QSignalBlocker still(c);
        c->setCurrentIndex(c->findText(wert));
    }
    Zeige_GAA_Kennung();
}

// Searches the code list for the ID in the contract row. The text stays empty when the code is not
// active, no list is available, the query is closed or the ID is not found.
void TForm_erfunb::Zeige_GAA_Kennung()
{
    QString bezeichnung;
    Auswahllisten *listen = m_dm->Auswahllisten();
    if (m_dm->GAA_Kennung_Aktiv && listen && m_dm->IBQuery_Vertragsdaten->isActive()) {
        // Wert gives 0 for an empty field, which then simply matches no entry unless the list has
        // one with ID 0.
        const int id = Wert("GUTACHTERAUSSCHUSSKENNUNG");
        listen->Open_GAA_Kennungen();
        data::DataSet *k = listen->GAA_Kennungen();
        for (data::Walk walk(*k); !k->eof(); k->next())
            if (k->fieldByName(QStringLiteral("ID")).asInteger() == id) {
                bezeichnung = k->fieldByName(QStringLiteral("BEZ")).asString();
                break;
            }
    }
    // Set on every path, so the designation of the previous contract cannot remain standing.
    Label_GAAKennung->setText(bezeichnung);
}

// Edits the open contract row but does not post it itself. The order counts: the new code is
// written first, then the registration number is checked against that code.
void TForm_erfunb::btnGAAKennungClick()
{
    if (Nur_Lesen())
        return;
    // A read-only contract ends the call silently, whereas a call without an active committee code
    // is reported as an error.
    if (!m_dm->GAA_Kennung_Aktiv)
        throw Exception(QStringLiteral("Dieser Aufruf ist nur bei aktivierter GAA-Kennung erlaubt."));
    // The dialog is preset from the label's text, not from the ID, so the label must first match
    // the contract row.
    Zeige_GAA_Kennung();
    TForm_GAAKennung d(m_dienste, this, m_dm->Auswahllisten());
    d.Setze_GAA_Kennung(Label_GAAKennung->text());
    // Up to here nothing has been changed, so cancelling leaves contract and data module as they
    // were.
    if (Dialog_Zeigen(d) != QDialog::Accepted)
        return;
    const int kennung = d.Get_GAA_Kennung();
    m_dm->Set_GAA_Kennung(kennung);
    data::Query &v = *m_dm->IBQuery_Vertragsdaten;
    Edit_DataSet(v);
    v.fieldByName(QStringLiteral("GUTACHTERAUSSCHUSSKENNUNG")).setAsInteger(kennung);
    const QString nr = v.fieldByName(QStringLiteral("REG_NR_STR")).asString();
    const int jahr = v.fieldByName(QStringLiteral("REG_JAHR")).asInteger();
    // A number counts as taken only in combination with year and code, so one that was unique
    // under the old code may already exist under the new one.
    if (m_dm->Check_RegNr_Doppelt(nr, jahr, kennung)) {
        MessageDlg(QStringLiteral("Die von Ihnen eingetragene Reg.-Nr. existiert unter der neuen GAA-Kennung bereits. "
                                  "\r\nEs wird eine für die neue GAA-Kennung gültige Reg.-Nr. \r\nermittelt und "
                                  "vorgeschlagen."),
                   MessageType::Information, DialogButton::Ok);
        int nummer = 0;
        int neuesJahr = 0;
        m_dm->Get_Next_RegNr(nummer, neuesJahr, kennung, jahr);
        // Both start at 0, meaning no proposal; number and year are replaced only as a pair. If 41
        // and 2020 come back, REG_NR_STR becomes "41" and REG_JAHR 2020.
        if (nummer != 0 && neuesJahr != 0) {
            v.fieldByName(QStringLiteral("REG_NR_STR")).setAsString(QString::number(nummer));
            v.fieldByName(QStringLiteral("REG_JAHR")).setAsInteger(neuesJahr);
        }
    }
    // The label is read from the row, so it can show the new designation only after the code was
    // written.
    Zeige_GAA_Kennung();
}

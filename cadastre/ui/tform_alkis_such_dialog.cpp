/*
 * Collects search rows in an in-memory table and turns them into an ALKIS request that the import
 * dialog carries out. The constructor picks the request object by kind, and m_config points at
 * that same object for captions, column names, validation and the building of the request list.
 * Grid, navigator and assistant share the one table, so rows from either way of entry end up in
 * the same search. A search posts the pending row, validates, fills the request and only then
 * opens the import dialog, whose acceptance closes this one as well.
 */
#include "cadastre/ui/tform_alkis_such_dialog.h"
#include "cadastre/ui/suchraster.h"

#include "cadastre/ialkiseinstellungenmanager.h"
#include "cadastre/talkisflurstueckrequest.h"
#include "cadastre/talkisgrundbuchrequest.h"
#include "cadastre/ui/tform_alkis_assistent_flurstueck.h"
#include "cadastre/ui/tform_alkis_assistent_grundbuch.h"
#include "cadastre/ui/tform_alkis_import_dialog.h"
#include "core/db_utils.h"
#include "core/dialogs.h"
#include "core/dienste.h"
#include "core/qzexception.h"
#include "platform/data/datasource.h"
#include "platform/data/field.h"
#include "platform/data/memorydataset.h"
#include "platform/data/query.h"
#include "platform/data/ui/dbnavigator.h"
#include "platform/data/ui/dbtableview.h"

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

using namespace qz;

namespace {

// Gives an empty string for a closed or empty dataset, an unknown column and a null value alike,
// so callers can pass the result on as a filter without checking the row first.
QString zeilentext(data::DataSet &ds, const char *feld)
{
    if (!ds.isActive() || ds.isEmpty())
        return {};
    const data::Field *f = ds.findField(QString::fromLatin1(feld));
    return f && !f->isNull() ? f->asString() : QString();
}

} // namespace

// One function object for the whole process, returned by reference so that it can be replaced. The
// import dialog and the assistants are both shown through it.
std::function<int(QDialog &)> &TForm_Alkis_Such_Dialog::Dialog_Zeigen()
{
    static std::function<int(QDialog &)> zeigen = [](QDialog &d) { return d.exec(); };
    return zeigen;
}

TForm_Alkis_Such_Dialog::TForm_Alkis_Such_Dialog(QWidget *owner, int Art, qz::Dienste &Dienste)
    : TForm_StdDlg(owner)
    , m_art(Art)
    , m_dienste(Dienste)
    , m_tabelle(std::make_unique<data::MemoryDataSet>())
    , m_quelle(new data::DataSource(nullptr, this))
{
    setObjectName(QStringLiteral("Form_Alkis_Such_Dialog"));
    setWindowTitle(QStringLiteral("ALKIS Daten übernehmen"));
    setSizeGripEnabled(true);
    resize(620, 400);
    const TAlkisEinstellungen *e = GetAlkisEinstellungenManager()->Get_Einstellungen();
    // Kind 1 builds the parcel request, any other value the land-register one. The raw pointer is
    // taken before the move because r is empty afterwards; m_anfrage owns the object, so m_config
    // is valid only as long as m_anfrage keeps it.
    if (Art == 1) {
        auto r = std::make_unique<TAlkisFlurstueckRequest>(e);
        m_config = r.get();
        m_anfrage = std::move(r);
    } else {
        auto r = std::make_unique<TAlkisGrundbuchRequest>(e);
        m_config = r.get();
        m_anfrage = std::move(r);
    }
    m_quelle->setDataSet(m_tabelle.get());

    auto *flaeche = new QWidget(this);
    auto *spalte = new QVBoxLayout(flaeche);
    // The placeholder texts here and on the search button last only until Erzeuge_Spalten sets the
    // real captions.
    Label_Ueberschrift = new QLabel(QStringLiteral(" Zu importierende @Platzhalter@"), flaeche);
    Label_Ueberschrift->setObjectName(QStringLiteral("Label_Ueberschrift"));
    QFont fett = Label_Ueberschrift->font();
    fett.setBold(true);
    Label_Ueberschrift->setFont(fett);
    spalte->addWidget(Label_Ueberschrift);
    DBNavigator1 = new data::DBNavigator(flaeche);
    DBNavigator1->setObjectName(QStringLiteral("DBNavigator1"));
    DBNavigator1->setDataSource(m_quelle);
    qz::cadastre::Suchraster_Navigator(*DBNavigator1);
    spalte->addWidget(DBNavigator1, 0, Qt::AlignLeft);
    auto *zeile = new QHBoxLayout;
    DBGrid1 = new data::DBTableView(flaeche);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setTabKeyNavigation(true);
    DBGrid1->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    DBGrid1->installEventFilter(this);
    zeile->addWidget(DBGrid1, 1);
    btnAssistent = new QToolButton(flaeche);
    btnAssistent->setObjectName(QStringLiteral("btnAssistent"));
    btnAssistent->setText(QStringLiteral("..."));
    zeile->addWidget(btnAssistent, 0, Qt::AlignTop);
    spalte->addLayout(zeile, 1);
    Hauptlayout->insertWidget(0, flaeche, 1);

    // the search button stands beside cancel and help; it closes nothing
    Button_OK->setVisible(false);
    Button_Suchen = new TQZBitBtn(QStringLiteral("&@Platzhalter@ im ALKIS suchen"), Panel_X);
    Button_Suchen->setObjectName(QStringLiteral("Button_Suchen"));
    Button_Suchen->setMinimumSize(93, 31);
    Knopfleiste->insertWidget(Knopfleiste->indexOf(Button_Cancel), Button_Suchen);
    connect(Button_Suchen, &QPushButton::clicked, this, [this] { Fehler_Anzeigen([this] { Starte_Suche(); }); });
    connect(btnAssistent, &QToolButton::clicked, this, [this] { Fehler_Anzeigen([this] { btnAssistentClick(); }); });

    // Runs after the widgets exist, because it sets their captions, and before open(), because the
    // memory table needs its field definitions by then.
    Erzeuge_Spalten();
    m_tabelle->open();
    DBGrid1->setDataSource(m_quelle);
    const QStringList felder = m_config->Get_Eingabefelder();
    QList<data::GridColumn> spalten;
    // Each column is as wide as its field name in the grid's font plus 25 pixels: a name of 80
    // pixels gives a column of 105.
    for (const QString &f : felder)
        spalten << data::GridColumn {f, DBGrid1->fontMetrics().horizontalAdvance(f) + 25, f, true};
    DBGrid1->setColumnLayout(spalten);
    m_ersteSpalte.Grid = DBGrid1;
    // The first input field is the one that gets the pick list; value(0) yields an empty name
    // instead of failing if there are no input fields.
    m_ersteSpalte.FieldName = felder.value(0);
    Spaltenliste->Spalte_Hinzufuegen(&m_ersteSpalte, 0, false);
    Grid_Einhaengen(DBGrid1);
}

// The grid and the data source are child objects, deleted by the base class after this class's
// members, and so after m_tabelle. They are unhooked here so that neither still refers to the
// destroyed table.
TForm_Alkis_Such_Dialog::~TForm_Alkis_Such_Dialog()
{
    Grid_Aushaengen(DBGrid1);
    DBGrid1->setDataSource(nullptr);
    m_quelle->setDataSet(nullptr);
}

// Drops the old field definitions and leaves the table closed, so the caller has to open it again.
// Every input column is a text of up to 50 characters, whatever it holds.
void TForm_Alkis_Such_Dialog::Erzeuge_Spalten()
{
    btnAssistent->setToolTip(QStringLiteral("%1 Assistent").arg(m_config->Get_Bezeichnung()));
    Label_Ueberschrift->setText(QStringLiteral(" Zu importierende %1").arg(m_config->Get_Bezeichnung()));
    Button_Suchen->setText(QStringLiteral("&%1 im ALKIS suchen").arg(m_config->Get_Eintragsbezeichnung()));
    m_tabelle->close();
    m_tabelle->clearFieldDefs();
    for (const QString &f : m_config->Get_Eingabefelder())
        m_tabelle->addFieldDef(f, data::FieldType::String, 50);
}

// The filter value is read from the contract's current rows at each call, so the list follows a
// change of contract: GRUNDBUCHBEZIRK of the land-register row for parcels, GR_ORTSNAME of the
// contract data otherwise.
QStringList TForm_Alkis_Such_Dialog::Auswahlliste() const
{
    QStringList liste;
    Vertragssitzung &v = m_dienste.Vertrag;
    if (m_art == 1)
        Fill_Liste_Filter(m_dienste.Datenbank.Hauptdatenbank(), QStringLiteral("N_GRUBU_GEMARKUNG"),
                          QStringLiteral("GRUNDBUCHBEZIRK"), liste, zeilentext(v.Grundbuch(), "GRUNDBUCHBEZIRK"));
    else
        Fill_Liste_Filter(m_dienste.Datenbank.Hauptdatenbank(), QStringLiteral("N_ORT_GRUNDBUCHBEZ"),
                          QStringLiteral("ORTNAME"), liste, zeilentext(v.Vertragsdaten(), "GR_ORTSNAME"));
    return liste;
}

// The pick list is handed over as a callback, so the database is read only when the helper asks
// for it. The event then goes on to the base class, whose answer alone is returned.
bool TForm_Alkis_Such_Dialog::eventFilter(QObject *o, QEvent *e)
{
    qz::cadastre::Suchraster_Ereignis([this](const std::function<void()> &f) { Fehler_Anzeigen(f); }, DBGrid1, o, e,
                                      m_ersteSpalte, [this] { return Auswahlliste(); }, *m_tabelle);
    return TForm_StdDlg::eventFilter(o, e);
}

bool TForm_Alkis_Such_Dialog::Pruefe_Eingaben()
{
    QString meldung;
    if (m_config->Pruefe_Eingaben(*m_tabelle, meldung))
        return true;
    MessageDlg(meldung, MessageType::Warning, DialogButton::Ok);
    return false;
}

void TForm_Alkis_Such_Dialog::Starte_Suche()
{
    // A row still being typed is not yet part of the table; without the post it would be missing
    // from both the check and the request.
    Post_DataSet(*m_tabelle);
    // An empty table ends the search without a message, whereas failed input has already been
    // reported by Pruefe_Eingaben.
    if (m_tabelle->isEmpty() || !Pruefe_Eingaben())
        return;
    Button_Suchen->setEnabled(false);
    // Enables the button again on every way out, including an exception from Erzeuge_Anfrageliste,
    // which lies outside the try block.
    struct Freigabe {
        TQZBitBtn *knopf;
        ~Freigabe() { knopf->setEnabled(true); }
    } freigabe {Button_Suchen};
    m_config->Erzeuge_Anfrageliste(*m_tabelle);
    int ergebnis = QDialog::Rejected;
    try {
        // Construction, start and display share one try block: a failure in any of them is shown
        // as a warning, and this dialog stays open with its rows intact.
        TForm_Alkis_Import_Dialog import(this, *m_anfrage, *m_config, m_dienste);
        import.Starten();
        ergebnis = Dialog_Zeigen()(import);
    } catch (const std::exception &e) {
        MessageDlg(Meldung_Von(e), MessageType::Warning, DialogButton::Ok);
        return;
    }
    if (ergebnis == QDialog::Accepted)
        done(static_cast<int>(ModalResult::Ok));
}

void TForm_Alkis_Such_Dialog::btnAssistentClick()
{
    // Posted first so that the assistant, which works directly on m_tabelle, finds the row just
    // typed. For the same reason the result of showing it is not needed.
    Post_DataSet(*m_tabelle);
    std::unique_ptr<TForm_ALKIS_Assistent> a;
    if (m_art == 1)
        a = std::make_unique<TForm_ALKIS_Assistent_Flurstueck>(this, *m_tabelle);
    else
        a = std::make_unique<TForm_ALKIS_Assistent_Grundbuch>(this, *m_tabelle);
    a->Auswahl = Auswahlliste();
    Dialog_Zeigen()(*a);
}

/*
 * Two dialogs for the files and web addresses attached to a contract: one lists, previews, opens,
 * saves and deletes them, the other fills in a new entry. Both work on the current row of the same
 * dataset, IBQuery_ZUS_OBJEKTE, so whatever moves or edits that row changes what the other methods
 * read. A row with EXTERN 1 holds just a path or address in PFAD; otherwise the content lies in
 * OBJEKT and goes through a temporary file before it is previewed or opened. The list dialog
 * registers with the data module before the rows are opened and withdraws after they are closed.
 * BitBtn1Click appends the row, and the edit dialog then posts or cancels it.
 */
#include "contract/ui/tform_externe_objekte.h"

#include "contract/externe_objekte.h"
#include "core/db_utils.h"
#include "core/dialogs.h"
#include "core/mainwindowlink.h"
#include "core/qzexception.h"
#include "core/tdm_datenbanken.h"
#include "core/tmodulspezifische_einstellungen.h"
#include "core/ui/dateidialog.h"
#include "platform/data/datasource.h"
#include "platform/data/query.h"
#include "platform/data/ui/databinding.h"
#include "platform/data/ui/dbnavigator.h"
#include "platform/data/ui/dbtableview.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeDatabase>
#include <QTemporaryDir>
#include <QUuid>
#include <QVBoxLayout>

using namespace qz;
using namespace qz::contract;

namespace {

data::Field &eoFeld(TDM_Datenbanken *dm, const char *name)
{
    // Looked up anew on each call, so the dataset must be open and stand on the row that is meant.
    return dm->IBQuery_ZUS_OBJEKTE->fieldByName(QString::fromLatin1(name));
}

// The temporary copies of stored files live until the program ends, so that
// a program they were handed to can still read them.
QString eoTemporaerer_Name(const QString &endung)
{
    // Static because QTemporaryDir deletes its folder with all contents when destroyed; a plain
    // local object would take the copy away on return.
    static QTemporaryDir ordner;
    // The UUID keeps repeated copies of the same row apart. The ending is appended as it is, so it
    // must bring its own dot: ".pdf" gives a name ending in ".pdf".
    return ordner.filePath(QUuid::createUuid().toString(QUuid::WithoutBraces) + endung);
}

// The icon of a file type as the desktop shows it.
QPixmap eoSymbol(const QString &endung, int groesse)
{
    // MatchExtension judges by the name alone, so the file "datei.pdf" built here need not exist.
    const QMimeType typ =
        QMimeDatabase().mimeTypeForFile(QStringLiteral("datei") + endung, QMimeDatabase::MatchExtension);
    // A theme without an icon for this type falls back to the generic text icon.
    QIcon icon = QIcon::fromTheme(typ.iconName(), QIcon::fromTheme(QStringLiteral("text-x-generic")));
    return icon.pixmap(groesse, groesse);
}

// Reports an exception in a message instead of passing it on. Oeffne_Objekt needs this because it
// also runs from eventFilter, and exceptions must not travel through Qt's event handling.
void eoFehler(const std::function<void()> &tun)
{
    try {
        tun();
    } catch (const std::exception &e) {
        MessageDlg(QStringLiteral("Fehler beim Anzeigen: ") + QString::fromLocal8Bit(e.what()), MessageType::Error,
                   DialogButton::Ok);
    }
}

} // namespace

// Opening a URL, asking for a target file and running the edit dialog are held as callables; the
// click handlers go through these members and not straight to Qt.
TForm_Externe_Objekte::TForm_Externe_Objekte(TDM_Datenbanken *Datenbanken, QWidget *owner)
    : TForm_StdDlg(owner)
    , Oeffnen([](const QUrl &url) { return QDesktopServices::openUrl(url); })
    , Speicherdialog([this](const QString &vorschlag) {
        // The suffix of the suggested name is passed without its dot, for example "jpg" for
        // "foto.jpg".
        return qz::Speicherdialog(this, QStringLiteral("Dateiobjekt aus Datenbank speichern"), vorschlag,
                                  QStringLiteral("Alle Dateien (*.*)"), QFileInfo(vorschlag).suffix());
    })
    , Dialog_Zeigen([](QDialog &d) { return d.exec(); })
    , m_dm(Datenbanken)
{
    setObjectName(QStringLiteral("Form_Externe_Objekte"));
    setWindowTitle(QStringLiteral("mit Vertrag verknüpfte Fotos etc."));
    setProperty("HelpContext", 803000);
    setSizeGripEnabled(true);
    auto *flaeche = new QWidget(this);
    auto *l = new QVBoxLayout(flaeche);
    Image1 = new QLabel(flaeche);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setMinimumSize(320, 220);
    Image1->setAlignment(Qt::AlignCenter);
    // QLabel has no signal for a double-click, so eventFilter picks it out of the label's events.
    Image1->installEventFilter(this);
    LabelError = new QLabel(flaeche);
    LabelError->setObjectName(QStringLiteral("LabelError"));
    LabelError->hide();
    auto *info = new QHBoxLayout;
    Image_Icon = new QLabel(flaeche);
    Image_Icon->setObjectName(QStringLiteral("Image_Icon"));
    Label_Information = new QLabel(QStringLiteral("Information"), flaeche);
    Label_Information->setObjectName(QStringLiteral("Label_Information"));
    info->addWidget(Image_Icon);
    info->addWidget(Label_Information, 1);
    auto *navigator = new data::DBNavigator(flaeche);
    navigator->setDataSource(m_dm->DS_ZUS_OBJEKTE);
    DBGrid1 = new data::DBTableView(flaeche);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setDataSource(m_dm->DS_ZUS_OBJEKTE);
    DBGrid1->setColumnLayout({{QStringLiteral("BEZ"), 180, QStringLiteral("Beschreibung")},
                              {QStringLiteral("C_EXTERN"), 100, QStringLiteral("abgelegt in")},
                              {QStringLiteral("PFAD"), 300, QStringLiteral("Pfad")}});
    // The grid starts locked; FormShow permits editing once it knows that the contract is
    // writable.
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    auto *knoepfe = new QHBoxLayout;
    // Builds a button whose click runs the given method inside Fehler_Anzeigen, since handlers
    // such as BitBtn_SaveClick throw when a file cannot be written.
    auto knopf = [&](const char *name, const char *text, void (TForm_Externe_Objekte::*tun)()) {
        auto *b = new TQZBitBtn(QString::fromUtf8(text), flaeche);
        b->setObjectName(QString::fromLatin1(name));
        connect(b, &QPushButton::clicked, this, [this, tun] { Fehler_Anzeigen([&] { (this->*tun)(); }); });
        knoepfe->addWidget(b);
        return b;
    };
    BitBtn1 = knopf("BitBtn1", "Neues Foto (etc.) anlegen", &TForm_Externe_Objekte::BitBtn1Click);
    BitBtn2 = knopf("BitBtn2", "Vorschau", &TForm_Externe_Objekte::BitBtn2Click);
    BitBtn3 = knopf("BitBtn3", "Foto (etc.) löschen", &TForm_Externe_Objekte::BitBtn3Click);
    BitBtn_Save = knopf("BitBtn_Save", "Foto (etc.) speichern", &TForm_Externe_Objekte::BitBtn_SaveClick);
    CheckBox_Preview = new QCheckBox(QStringLiteral("automatische Vorschau"), flaeche);
    CheckBox_Preview->setObjectName(QStringLiteral("CheckBox_Preview"));
    CheckBox_Preview->setChecked(true);
    // clicked answers to the user only. The setChecked calls in the constructor and in FormShow do
    // not trigger it, which is why FormShow calls BildVorschau itself.
    connect(CheckBox_Preview, &QCheckBox::clicked, this, [this](bool an) {
        if (an)
            Fehler_Anzeigen([this] { BildVorschau(); });
        else
            Image1->clear();
    });
    knoepfe->addWidget(CheckBox_Preview);
    l->addWidget(Image1, 1);
    l->addWidget(LabelError);
    l->addLayout(info);
    l->addWidget(navigator);
    l->addWidget(DBGrid1, 1);
    l->addLayout(knoepfe);
    Hauptlayout->insertWidget(0, flaeche, 1);
    Button_Cancel->hide();
    resize(700, 600);
}

// Covers a dialog destroyed without done() having run: the data module must not go on using a
// dialog that no longer exists.
TForm_Externe_Objekte::~TForm_Externe_Objekte()
{
    if (m_dm)
        m_dm->Set_Externe_Objekte_Dienst(nullptr);
}

// The dialog registers before the rows are opened, so the module already has it while they load.
// The preview comes last because it reads the current row.
void TForm_Externe_Objekte::FormShow()
{
    TForm_StdDlg::FormShow();
    m_dm->Set_Externe_Objekte_Dienst(this);
    m_dm->Open_Ext_Objekte();
    DBGrid1->setFocus();
    CheckBox_Preview->setChecked(true);
    const bool schreibbar = !m_dm->Get_Read_Only();
    BitBtn1->setEnabled(schreibbar);
    BitBtn3->setEnabled(schreibbar);
    if (schreibbar)
        DBGrid1->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    BildVorschau();
}

// The order matters: the edited description is posted while the rows are still open, then they are
// closed, then the dialog withdraws from the module, and only then does the base end the dialog.
// Any result other than Accepted skips the posting.
void TForm_Externe_Objekte::done(int r)
{
    data::Query &z = *m_dm->IBQuery_ZUS_OBJEKTE;
    // OK stores a description edited in the grid
    if (r == QDialog::Accepted && !m_dm->Get_Read_Only() && z.isActive() && !z.isEmpty()) {
        Edit_DataSet(z);
        Post_DataSet(z);
    }
    m_dm->Close_Ext_Objekte();
    m_dm->Set_Externe_Objekte_Dienst(nullptr);
    TForm_StdDlg::done(r);
}

bool TForm_Externe_Objekte::eventFilter(QObject *watched, QEvent *e)
{
    // a double-click on the picture opens the attachment
    if (watched == Image1 && e->type() == QEvent::MouseButtonDblClick) {
        Oeffne_Objekt();
        // True ends the handling here; all other events go on to the base class.
        return true;
    }
    return TForm_StdDlg::eventFilter(watched, e);
}

// Saving applies to content held in the database, so BitBtn1Click passes false for a row with
// EXTERN 1. BitBtn_SaveClick tests the same condition again.
void TForm_Externe_Objekte::Set_Speichern_Aktiv(bool Aktiv)
{
    BitBtn_Save->setEnabled(Aktiv);
}

bool TForm_Externe_Objekte::Vorschau_Aktiv() const
{
    return CheckBox_Preview->isChecked();
}

void TForm_Externe_Objekte::Zeige_Objekt_Info(const QString &Symbolname, const QString &Text)
{
    // A name the icon theme does not know yields an empty pixmap, which clears the previous icon.
    Image_Icon->setPixmap(QIcon::fromTheme(Symbolname).pixmap(16, 16));
    Label_Information->setText(Text);
}

// Writes OBJEKT to a new temporary file and returns its path, or an empty string when the row has
// no content, which callers take as nothing to show or open. The ending comes from PFAD, because
// the desktop and the preview go by it.
QString TForm_Externe_Objekte::Temporaere_Kopie(bool Nur_Lesen)
{
    const QByteArray inhalt = eoFeld(m_dm, "OBJEKT").asBytes();
    if (inhalt.isEmpty())
        return QString();
    const QString datei = eoTemporaerer_Name(Dateiendung(eoFeld(m_dm, "PFAD").asString()));
    QFile f(datei);
    // A write that accepts fewer bytes than the content has counts as a failure, just like a file
    // that cannot be opened.
    if (!f.open(QIODevice::WriteOnly) || f.write(inhalt) != inhalt.size())
        throw Exception(QStringLiteral("Die Datei ") + datei + QStringLiteral(" kann nicht geschrieben werden."));
    // Closing flushes the buffer, so the next reader of the path finds the whole content.
    f.close();
    if (Nur_Lesen)
        f.setPermissions(QFileDevice::ReadOwner | QFileDevice::ReadUser);
    return datei;
}

// Finds a file for the current row and leaves the display to Zeige_Datei. External files and
// addresses are passed on by their path, stored content as a temporary copy. An empty path is
// passed on purpose: it clears the picture of the previous row.
void TForm_Externe_Objekte::BildVorschau()
{
    data::Query &z = *m_dm->IBQuery_ZUS_OBJEKTE;
    if (!z.isActive() || z.isEmpty()) {
        Zeige_Datei(QString());
        return;
    }
    const QString pfad = eoFeld(m_dm, "PFAD").asString();
    if (eoFeld(m_dm, "EXTERN").asInteger() == 1 || eoFeld(m_dm, "URL").asInteger() == 1) {
        Zeige_Datei(pfad);
        return;
    }
    if (Dateiendung(pfad).isEmpty()) {
        Zeige_Datei(QString());
        return;
    }
    const QString kopie = Temporaere_Kopie(false);
    if (kopie.isEmpty()) {
        Zeige_Datei(QString());
        return;
    }
    Zeige_Datei(kopie);
    // The copy can go at once, as Zeige_Datei has already decoded it into a pixmap.
    QFile::remove(kopie);
}

// Shows a document as the icon of its type, a picture scaled to the label, and nothing for an
// empty path or a missing file. A picture that cannot be decoded puts the reader's message into
// LabelError.
void TForm_Externe_Objekte::Zeige_Datei(const QString &Datei)
{
    LabelError->hide();
    Image1->clear();
    data::Query &z = *m_dm->IBQuery_ZUS_OBJEKTE;
    const bool url = z.isActive() && !z.isEmpty() && eoFeld(m_dm, "URL").asInteger() == 1;
    // Tested before the existence check, because a web address is no local file and would
    // otherwise get no icon.
    if (!Datei.isEmpty() && Ist_Dokument(Datei, url)) {
        // An address may end in anything, such as "index.php", so URL rows take the icon of ".htm"
        // whatever their ending.
        Image1->setPixmap(eoSymbol(url ? QStringLiteral(".htm") : Dateiendung(Datei), 64));
        return;
    }
    if (Datei.isEmpty() || !QFileInfo::exists(Datei))
        return;
    QImageReader leser(Datei);
    const QImage bild = leser.read();
    if (bild.isNull()) {
        LabelError->setText(leser.errorString());
        LabelError->show();
        return;
    }
    // The proportions are kept: in a label of 320 x 220, a picture of 640 x 640 becomes 220 x 220.
    Image1->setPixmap(QPixmap::fromImage(bild).scaled(Image1->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

void TForm_Externe_Objekte::BildOeffnen()
{
    const QString pfad = eoFeld(m_dm, "PFAD").asString();
    if (!QFileInfo::exists(pfad))
        return;
    if (eoFeld(m_dm, "EXTERN").asInteger() == 1) {
        Oeffnen(QUrl::fromLocalFile(pfad));
        return;
    }
    // Unlike in BildVorschau, this copy is not removed, because the program it is handed to may
    // read it after Oeffnen has returned.
    const QString kopie = Temporaere_Kopie(false);
    if (!kopie.isEmpty())
        Oeffnen(QUrl::fromLocalFile(kopie));
}

// Sorts the current row into picture, web address or document, in this order, and opens it
// accordingly. The returns inside the lambda leave only the lambda.
void TForm_Externe_Objekte::Oeffne_Objekt()
{
    data::Query &z = *m_dm->IBQuery_ZUS_OBJEKTE;
    if (!z.isActive() || z.isEmpty())
        return;
    eoFehler([&] {
        const QString pfad = eoFeld(m_dm, "PFAD").asString();
        const bool url = eoFeld(m_dm, "URL").asInteger() == 1;
        const bool extern_ = eoFeld(m_dm, "EXTERN").asInteger() == 1;
        // The URL flag is tested first, so that an address ending in ".jpg" is not taken for a
        // local picture.
        if (!url && Ist_Bilddatei(pfad)) {
            BildOeffnen();
            return;
        }
        const QString endung = Get_Dokumentendung(pfad, url);
        if (endung.isEmpty())
            return;
        if (endung == QLatin1String(".htm")) {
            // Only external rows pass; CB_URLClick sets EXTERN to 1 together with URL, so
            // addresses entered there meet this.
            if (!extern_)
                return;
            // only a web address goes to the browser, never a program or a file
            const std::optional<QUrl> adresse = Webadresse(pfad);
            if (!adresse) {
                MessageDlg(QStringLiteral("Die gespeicherte Adresse ist keine Webadresse (http oder https) und wird "
                                          "nicht geöffnet."),
                           MessageType::Information, DialogButton::Ok);
                return;
            }
            Oeffnen(*adresse);
            return;
        }
        // a document: the file itself, or a read-only copy of the stored one
        QString datei = pfad;
        if (!extern_) {
            // A ".pdf" copy stays writable, while any other document, such as ".docx", is
            // write-protected: nothing carries changes in a copy back to the row.
            datei = Temporaere_Kopie(endung != QLatin1String(".pdf"));
            if (datei.isEmpty())
                return;
        }
        Oeffnen(QUrl::fromLocalFile(datei));
    });
}

// The row is appended before the dialog is built, because the dialog's fields are bound to the
// current row. When the dialog is cancelled, its done() cancels the new row, and the dataset may
// be empty again afterwards.
void TForm_Externe_Objekte::BitBtn1Click()
{
    if (m_dm->Get_Read_Only())
        return;
    data::Query &z = *m_dm->IBQuery_ZUS_OBJEKTE;
    z.append();
    TForm_Externes_Objekt_Edit d(m_dm, this);
    Dialog_Zeigen(d);
    // the row shown now: saving and preview follow it
    if (z.isActive() && !z.isEmpty()) {
        Set_Speichern_Aktiv(eoFeld(m_dm, "EXTERN").asInteger() != 1);
        if (Vorschau_Aktiv())
            BildVorschau();
    }
}

// A document has just an icon as its preview, so it is opened; anything else is drawn in the
// label.
void TForm_Externe_Objekte::BitBtn2Click()
{
    data::Query &z = *m_dm->IBQuery_ZUS_OBJEKTE;
    if (!z.isActive() || z.isEmpty())
        return;
    if (Ist_Dokument(eoFeld(m_dm, "PFAD").asString(), eoFeld(m_dm, "URL").asInteger() == 1))
        Oeffne_Objekt();
    else
        BildVorschau();
}

void TForm_Externe_Objekte::BitBtn3Click()
{
    // FormShow disables the button for a read-only contract; this check also holds for a call that
    // does not come from the button.
    if (m_dm->Get_Read_Only())
        return;
    if (MessageDlg(QStringLiteral("Soll der aktuelle Eintrag gelöscht werden?"), MessageType::Confirmation,
                   DialogButton::Yes | DialogButton::No)
        != ModalResult::Yes)
        return;
    data::Query &z = *m_dm->IBQuery_ZUS_OBJEKTE;
    if (z.isActive() && !z.isEmpty())
        z.deleteRecord();
}

// Copies the stored content into a file the user picks. External rows are left out, as their file
// already lies outside the database.
void TForm_Externe_Objekte::BitBtn_SaveClick()
{
    data::Query &z = *m_dm->IBQuery_ZUS_OBJEKTE;
    if (!z.isActive() || z.isEmpty() || eoFeld(m_dm, "EXTERN").asInteger() == 1)
        return;
    const QString datei = Speicherdialog(eoFeld(m_dm, "PFAD").asString());
    // An empty name means that the user cancelled the file dialog.
    if (datei.isEmpty())
        return;
    QFile f(datei);
    if (!f.open(QIODevice::WriteOnly))
        throw Exception(QStringLiteral("Die Datei ") + datei + QStringLiteral(" kann nicht geschrieben werden."));
    f.write(eoFeld(m_dm, "OBJEKT").asBytes());
}

// --- the edit dialog -----------------------------------------------------------------------

TForm_Externes_Objekt_Edit::TForm_Externes_Objekt_Edit(TDM_Datenbanken *Datenbanken, QWidget *owner)
    : TForm_StdDlg(owner)
    , m_dm(Datenbanken)
{
    setObjectName(QStringLiteral("Form_Externes_Objekt_Edit"));
    setWindowTitle(QStringLiteral("neues Foto (etc.) anlegen"));
    setProperty("HelpContext", 803100);
    // Takes the starting folder and returns the chosen paths. Several may be chosen at once, which
    // switches Waehle_Dateien to its list.
    Dateiauswahl = [this](const QString &ordner) {
        return QFileDialog::getOpenFileNames(
            this, QString(), ordner,
            QStringLiteral(
                "Alle Bilddateien und Text Dokumente (*.png *.jpeg *.jpg *.afi *.vst *.tga *.dcx *.pcc *.pcx "
                "*.tiff *.tif *.bmp *.ico *.emf *.wmf *.doc *.docx *.pdf *.xls *.xlsx *.ppt *.pptx *.txt);;"
                "PNG (*.png);;JPEG (*.jpeg *.jpg);;TIFF (*.tiff *.tif);;Bitmap (*.bmp);;Symbol (*.ico)"));
    };
    auto *flaeche = new QWidget(this);
    auto *g = new QGridLayout(flaeche);
    data::DataSource *q = m_dm->DS_ZUS_OBJEKTE;
    g->addWidget(new QLabel(QStringLiteral("Beschreibung"), flaeche), 0, 0);
    Combo_Beschreibung = new QComboBox(flaeche);
    Combo_Beschreibung->setObjectName(QStringLiteral("Combo_Beschreibung"));
    Combo_Beschreibung->setEditable(true);
    try {
        // A query of its own, so that reading the suggestions does not move the attachment dataset
        // off the new row.
        std::unique_ptr<data::Query> l = m_dm->Create_IBQuery();
        l->sql().setText(QStringLiteral("SELECT BEZ FROM N_ZUS_OBJEKTE"));
        l->open();
        for (; !l->eof(); l->next())
            Combo_Beschreibung->addItem(l->fieldByName(QStringLiteral("BEZ")).asString());
    } catch (const std::exception &) {
        // without the list the description is typed
    }
    // Bound only after the list is filled: the first item added to an empty QComboBox changes its
    // current text, which a bound field could take for input.
    data::DataBinding::bind(Combo_Beschreibung, q, QStringLiteral("BEZ"));
    g->addWidget(Combo_Beschreibung, 0, 1, 1, 2);
    Label_Dateiname = new QLabel(QStringLiteral("Dateiname /"), flaeche);
    g->addWidget(Label_Dateiname, 1, 0);
    Edit_Pfad = new QLineEdit(flaeche);
    Edit_Pfad->setObjectName(QStringLiteral("Edit_Pfad"));
    data::DataBinding::bind(Edit_Pfad, q, QStringLiteral("PFAD"));
    g->addWidget(Edit_Pfad, 1, 1);
    Button1 = new TQZBitBtn(QStringLiteral("..."), flaeche);
    Button1->setObjectName(QStringLiteral("Button1"));
    connect(Button1, &QPushButton::clicked, this, [this] { Fehler_Anzeigen([this] { Button1Click(); }); });
    g->addWidget(Button1, 1, 2);
    // Not bound to the URL field, because a click has to change EXTERN as well; FormShow loads the
    // state and CB_URLClick writes it.
    CB_URL = new QCheckBox(QStringLiteral("URL"), flaeche);
    CB_URL->setObjectName(QStringLiteral("CB_URL"));
    connect(CB_URL, &QCheckBox::clicked, this, [this] { Fehler_Anzeigen([this] { CB_URLClick(); }); });
    g->addWidget(CB_URL, 2, 0);
    CB_Extern = new QCheckBox(QStringLiteral("abgelegt in externer Datei"), flaeche);
    CB_Extern->setObjectName(QStringLiteral("CB_Extern"));
    data::DataBinding::bind(CB_Extern, q, QStringLiteral("EXTERN"));
    g->addWidget(CB_Extern, 2, 1);
    CheckListBox1 = new QListWidget(flaeche);
    CheckListBox1->setObjectName(QStringLiteral("CheckListBox1"));
    // Because of the sorting, the file that done() puts into the current row is the first checked
    // one in sort order, not the first one picked.
    CheckListBox1->setSortingEnabled(true);
    CheckListBox1->hide();
    g->addWidget(CheckListBox1, 3, 0, 1, 3);
    Image1 = new QLabel(flaeche);
    Image1->setMinimumSize(200, 140);
    g->addWidget(Image1, 4, 0, 1, 3);
    Hauptlayout->insertWidget(0, flaeche, 1);
    resize(520, 360);
}

// Starts in single-file mode and takes the URL box from the row. setChecked does not emit clicked,
// so CB_URLClick does not run here. A writable row is put into edit state for the bound fields.
void TForm_Externes_Objekt_Edit::FormShow()
{
    TForm_StdDlg::FormShow();
    m_mehrere = false;
    data::Query &z = *m_dm->IBQuery_ZUS_OBJEKTE;
    CB_URL->setChecked(z.fieldByName(QStringLiteral("URL")).asInteger() == 1);
    if (!m_dm->Get_Read_Only())
        Edit_DataSet(z);
}

// Keeps the rule that an address is always external: ticking sets both EXTERN and URL to 1.
// Unticking resets URL alone and leaves EXTERN at 1 until the user changes it.
void TForm_Externes_Objekt_Edit::CB_URLClick()
{
    data::Query &z = *m_dm->IBQuery_ZUS_OBJEKTE;
    Edit_DataSet(z);
    if (CB_URL->isChecked()) {
        z.fieldByName(QStringLiteral("EXTERN")).setAsInteger(1);
        z.fieldByName(QStringLiteral("URL")).setAsInteger(1);
    } else {
        z.fieldByName(QStringLiteral("URL")).setAsInteger(0);
    }
    // While the box is ticked, EXTERN cannot be unticked and no file can be picked, so neither can
    // contradict the address.
    CB_Extern->setEnabled(!CB_URL->isChecked());
    Button1->setEnabled(!CB_URL->isChecked());
}

// Starts in the folder of the entered path or, when the field is empty, in the remembered picture
// folder, provided the module settings exist.
void TForm_Externes_Objekt_Edit::Button1Click()
{
    if (m_dm->Get_Read_Only())
        return;
    QString ordner = QFileInfo(Edit_Pfad->text()).absolutePath();
    TModulspezifische_Einstellungen *m = MainWindowLink::current().Modulspezifische_Einstellungen();
    if (Edit_Pfad->text().isEmpty() && m)
        ordner = m->GetPfad_Bilder();
    Waehle_Dateien(Dateiauswahl(ordner));
}

// Takes over the picked files. A single file goes into PFAD of the row; several go into the check
// list, and done() writes the rows later. An empty selection changes nothing.
void TForm_Externes_Objekt_Edit::Waehle_Dateien(const QStringList &Dateien)
{
    if (Dateien.isEmpty())
        return;
    TModulspezifische_Einstellungen *m = MainWindowLink::current().Modulspezifische_Einstellungen();
    if (m)
        m->SetPfad_Bilder(QFileInfo(Dateien.last()).absolutePath());
    // Once the list is in use it stays so: picking three files and then one more gives four
    // entries, not a return to the single path.
    if (Dateien.size() > 1 || m_mehrere) {
        m_mehrere = true;
        CheckListBox1->show();
        CB_URL->setChecked(false);
        CB_URL->hide();
        Label_Dateiname->hide();
        for (const QString &d : Dateien) {
            auto *eintrag = new QListWidgetItem(d, CheckListBox1);
            eintrag->setFlags(eintrag->flags() | Qt::ItemIsUserCheckable);
        }
        // A list item shows a check box only once it has a check state. The loop runs over the
        // whole list, so earlier entries are ticked again too.
        for (int i = 0; i < CheckListBox1->count(); ++i)
            CheckListBox1->item(i)->setCheckState(Qt::Checked);
        CheckListBox1->setCurrentRow(0);
        return;
    }
    CheckListBox1->hide();
    CB_URL->show();
    Label_Dateiname->show();
    data::Query &z = *m_dm->IBQuery_ZUS_OBJEKTE;
    Edit_DataSet(z);
    // Set through the field, since done() reads the path from the row; Edit_Pfad is bound to the
    // same field.
    z.fieldByName(QStringLiteral("PFAD")).setAsString(Dateien.first());
    const QImage bild(Dateien.first());
    // A document does not load as an image, so the empty pixmap clears any earlier preview.
    Image1->setPixmap(bild.isNull() ? QPixmap() : QPixmap::fromImage(bild).scaled(Image1->size(), Qt::KeepAspectRatio));
}

// Checks the path and stores the current row in two posts, first type and path, then the content
// if EXTERN is not 1. False means that the path was refused: the user has seen a message and no
// field was changed, so the caller decides what becomes of the row.
bool TForm_Externes_Objekt_Edit::Schreibe_Zeile(const QString &Pfad)
{
    data::Query &z = *m_dm->IBQuery_ZUS_OBJEKTE;
    Neues_Objekt o;
    if (!Pruefe_Neues_Objekt(Pfad, CB_URL->isChecked(), z.fieldByName(QStringLiteral("EXTERN")).asInteger(), o)) {
        MessageDlg(QStringLiteral("Bitte geben Sie einen Dateinamen für eine existierende Datei an."),
                   MessageType::Information, DialogButton::Ok);
        return false;
    }
    Edit_DataSet(z);
    z.fieldByName(QStringLiteral("TYP")).setAsString(o.Typ);
    // Type and path come from the checked object o, not from the parameter.
    z.fieldByName(QStringLiteral("PFAD")).setAsString(o.Pfad);
    Post_DataSet(z);
    if (z.fieldByName(QStringLiteral("EXTERN")).asInteger() != 1) {
        Edit_DataSet(z);
        // Emptied first, so that no earlier content remains when o asks for none to be loaded.
        z.fieldByName(QStringLiteral("OBJEKT")).clear();
        QFile f(o.Pfad);
        if (o.Inhalt_Laden && f.open(QIODevice::ReadOnly))
            z.fieldByName(QStringLiteral("OBJEKT")).setAsBytes(f.readAll());
        Post_DataSet(z);
    }
    return true;
}

// Stores the entry on OK and cancels a row still being edited when the dialog ends. Returning
// before the base done() keeps the dialog open, which happens when the single path is refused or
// no listed file was stored.
void TForm_Externes_Objekt_Edit::done(int r)
{
    data::Query &z = *m_dm->IBQuery_ZUS_OBJEKTE;
    const bool schreibbar = !m_dm->Get_Read_Only();
    if (r == QDialog::Accepted && schreibbar) {
        if (!m_mehrere) {
            if (!Schreibe_Zeile(z.fieldByName(QStringLiteral("PFAD")).asString()))
                return;
        } else {
            // every checked file: the first in the current row, the others in new
            // rows with the same description and storage
            const QString bez = z.fieldByName(QStringLiteral("BEZ")).asString();
            // Description and storage are read before the loop, because append() moves to a new
            // row that does not have them yet.
            const QVariant extern_ = z.fieldByName(QStringLiteral("EXTERN")).value();
            bool erste = true;
            bool eine = false;
            for (int i = 0; i < CheckListBox1->count(); ++i) {
                QListWidgetItem *e = CheckListBox1->item(i);
                if (e->checkState() != Qt::Checked)
                    continue;
                if (!erste) {
                    z.append();
                    z.fieldByName(QStringLiteral("BEZ")).setAsString(bez);
                    z.fieldByName(QStringLiteral("EXTERN")).setValue(extern_);
                }
                // The first refused file ends the loop. With a, b and c checked and b refused, a
                // is stored in the current row, the row appended for b is cancelled, c is not
                // tried, and the dialog closes because eine is true.
                if (!Schreibe_Zeile(e->text())) {
                    // If the very first file is refused, the current row is kept, so the user can
                    // choose again in the open dialog.
                    if (!erste && z.isEditing())
                        z.cancel();
                    break;
                }
                erste = false;
                eine = true;
            }
            if (!eine)
                return;
        }
    }
    // a new row that was not stored goes
    if (schreibbar && z.isActive() && z.isEditing())
        z.cancel();
    TForm_StdDlg::done(r);
}

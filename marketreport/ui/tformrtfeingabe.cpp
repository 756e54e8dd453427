/*
 * Builds the rich-text editor for a comment and links it to the stored text modules of one type
 * and sub-type. Text comes in as RTF, is turned into HTML for the QTextEdit and is rebuilt as RTF
 * block by block when it is read. Knoepfe_Aktualisieren keeps the format buttons in step with the
 * cursor. Choosing or typing a name in the combo box runs cbVorlagenExit, which loads or saves a
 * module. Type and sub-type have to be set first, because listing, loading, saving and deleting
 * all use that pair.
 */
#include "marketreport/ui/tformrtfeingabe.h"

#include "buildings/rtf_text.h"
#include "core/dialogs.h"
#include "documents/rtftext.h"
#include "marketreport/outline/tdm_gmbtextbausteine.h"
#include "marketreport/ui/tform_gmb_textbausteinepreview.h"
#include "marketreport/ui/tfrmloeschdlg.h"

#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QTextList>
#include <QToolBar>
#include <QVBoxLayout>

using namespace qz;

// The function object lives in one static variable and is handed out by reference, so assigning to
// the result replaces the dialog for every editor in the program. The default builds the preview
// on the stack, so it is gone once the title has been returned.
std::function<QString(QWidget *, TDM_GmbTextbausteine &, int, int)> &TFormRTFEingabe::Auswahl_Zeigen()
{
    static std::function<QString(QWidget *, TDM_GmbTextbausteine &, int, int)> f =
        [](QWidget *besitzer, TDM_GmbTextbausteine &b, int typ, int untertyp) {
            TForm_GMB_TextbausteinePreview vorschau(b, besitzer);
            return vorschau.Auswaehlen(typ, untertyp);
        };
    return f;
}

std::function<void(QWidget *, TDM_GmbTextbausteine &, int, int)> &TFormRTFEingabe::Loeschdialog_Zeigen()
{
    static std::function<void(QWidget *, TDM_GmbTextbausteine &, int, int)> f =
        [](QWidget *besitzer, TDM_GmbTextbausteine &b, int typ, int untertyp) {
            TfrmLoeschDlg dlg(b, besitzer);
            dlg.Zeige(typ, untertyp);
        };
    return f;
}

TFormRTFEingabe::TFormRTFEingabe(TDM_GmbTextbausteine &Bausteine, QWidget *parent)
    : QWidget(parent)
    , m_bausteine(Bausteine)
{
    setObjectName(QStringLiteral("FormRTFEingabe"));
    auto *haupt = new QVBoxLayout(this);
    haupt->setContentsMargins(0, 0, 0, 0);
    auto *oben = new QHBoxLayout;
    oben->addWidget(new QLabel(QStringLiteral("Textbausteine:"), this));
    cbVorlagen = new QComboBox(this);
    cbVorlagen->setObjectName(QStringLiteral("cbVorlagen"));
    cbVorlagen->setEditable(true);
    // With NoInsert a typed name does not become an item on Enter. cbVorlagenExit relies on this,
    // since it takes each item for a stored module.
    cbVorlagen->setInsertPolicy(QComboBox::NoInsert);
    cbVorlagen->setMinimumContentsLength(20);
    oben->addWidget(cbVorlagen, 1);
    ToolBar1 = new QToolBar(this);
    btnTextbausteinPreview = ToolBar1->addAction(style()->standardIcon(QStyle::SP_FileDialogContentsView),
                                                 QStringLiteral("Text aus Textbaustein-Vorschau einfügen..."));
    btnSpeichern =
        ToolBar1->addAction(style()->standardIcon(QStyle::SP_DialogSaveButton), QStringLiteral("Vorlage speichern"));
    btnLoeschen =
        ToolBar1->addAction(style()->standardIcon(QStyle::SP_TrashIcon), QStringLiteral("Vorlagen löschen..."));
    oben->addWidget(ToolBar1);
    haupt->addLayout(oben);

    StandardToolBar = new QToolBar(this);
    EditCutCmd = StandardToolBar->addAction(QStringLiteral("Cu&t"));
    EditCutCmd->setShortcut(QKeySequence(QStringLiteral("Ctrl+X")));
    EditCopyCmd = StandardToolBar->addAction(QStringLiteral("&Copy"));
    EditCopyCmd->setShortcut(QKeySequence(QStringLiteral("Ctrl+C")));
    EditPasteCmd = StandardToolBar->addAction(QStringLiteral("&Paste"));
    EditPasteCmd->setShortcut(QKeySequence(QStringLiteral("Ctrl+V")));
    EditUndoCmd = StandardToolBar->addAction(QStringLiteral("&Undo"));
    EditUndoCmd->setShortcut(QKeySequence(QStringLiteral("Ctrl+Z")));
    StandardToolBar->addSeparator();
    auto umschalter = [this](const QString &text, const QString &tipp) {
        QAction *a = StandardToolBar->addAction(text);
        a->setToolTip(tipp);
        a->setCheckable(true);
        return a;
    };
    BoldButton = umschalter(QStringLiteral("F"), QStringLiteral("Fett"));
    ItalicButton = umschalter(QStringLiteral("K"), QStringLiteral("Kursiv"));
    UnderlineButton = umschalter(QStringLiteral("U"), QStringLiteral("Unterstreichen"));
    StandardToolBar->addSeparator();
    LeftAlign = umschalter(QStringLiteral("≡◂"), QStringLiteral("Linksbündig ausrichten"));
    CenterAlign = umschalter(QStringLiteral("≡"), QStringLiteral("Mittig ausrichten"));
    RightAlign = umschalter(QStringLiteral("▸≡"), QStringLiteral("Rechtsbündig ausrichten"));
    BulletsButton = umschalter(QStringLiteral("•"), QStringLiteral("Aufzählung"));
    haupt->addWidget(StandardToolBar);

    Editor = new QTextEdit(this);
    Editor->setObjectName(QStringLiteral("Editor"));
    Editor->setAcceptRichText(true);
    Editor->document()->setDocumentMargin(6);
    haupt->addWidget(Editor, 1);

    connect(EditCutCmd, &QAction::triggered, Editor, &QTextEdit::cut);
    connect(EditCopyCmd, &QAction::triggered, Editor, &QTextEdit::copy);
    connect(EditPasteCmd, &QAction::triggered, Editor, &QTextEdit::paste);
    connect(EditUndoCmd, &QAction::triggered, Editor, &QTextEdit::undo);
    connect(BoldButton, &QAction::triggered, this, [this](bool an) {
        Stil_Setzen([an](QTextCharFormat &f) { f.setFontWeight(an ? QFont::Bold : QFont::Normal); });
    });
    connect(ItalicButton, &QAction::triggered, this,
            [this](bool an) { Stil_Setzen([an](QTextCharFormat &f) { f.setFontItalic(an); }); });
    connect(UnderlineButton, &QAction::triggered, this,
            [this](bool an) { Stil_Setzen([an](QTextCharFormat &f) { f.setFontUnderline(an); }); });
    const std::pair<QAction *, Qt::Alignment> ausrichtungen[] = {
        {LeftAlign, Qt::AlignLeft}, {CenterAlign, Qt::AlignHCenter}, {RightAlign, Qt::AlignRight}};
    // The three alignment buttons form no exclusive group. After a click all of them are set again
    // from the editor, which releases the previous one and keeps the clicked one down if it was
    // already active.
    for (const auto &paar : ausrichtungen) {
        const Qt::Alignment ausrichtung = paar.second;
        connect(paar.first, &QAction::triggered, this, [this, ausrichtung] {
            if (!m_knoepfe)
                Editor->setAlignment(ausrichtung);
            Knoepfe_Aktualisieren();
        });
    }
    connect(BulletsButton, &QAction::triggered, this, [this](bool an) {
        if (m_knoepfe)
            return;
        QTextCursor c = Editor->textCursor();
        if (an) {
            c.createList(QTextListFormat::ListDisc);
        } else if (QTextList *l = c.currentList()) {
            QTextBlockFormat f = c.blockFormat();
            l->remove(c.block());
            f.setIndent(0);
            c.setBlockFormat(f);
        }
    });
    connect(Editor, &QTextEdit::cursorPositionChanged, this, [this] { Knoepfe_Aktualisieren(); });
    connect(Editor, &QTextEdit::copyAvailable, EditCutCmd, &QAction::setEnabled);
    connect(Editor, &QTextEdit::copyAvailable, EditCopyCmd, &QAction::setEnabled);
    connect(Editor, &QTextEdit::undoAvailable, EditUndoCmd, &QAction::setEnabled);
    // copyAvailable and undoAvailable are emitted when the state changes, not at the start, so the
    // actions begin disabled to match an editor without selection or history.
    EditCutCmd->setEnabled(false);
    EditCopyCmd->setEnabled(false);
    EditUndoCmd->setEnabled(false);

    connect(btnSpeichern, &QAction::triggered, this, [this] { btnSpeichernClick(); });
    connect(btnTextbausteinPreview, &QAction::triggered, this, [this] { btnTextbausteinPreviewClick(); });
    connect(btnLoeschen, &QAction::triggered, this, [this] { btnLoeschenClick(); });
    // A picked item is dealt with at once. The flag set afterwards lets the next editingFinished
    // pass without a question, and that handler clears it.
    connect(cbVorlagen, &QComboBox::activated, this, [this] {
        cbVorlagenExit();
        m_exitErledigt = true;
    });
    connect(cbVorlagen->lineEdit(), &QLineEdit::editingFinished, this, [this] {
        cbVorlagenExit();
        m_exitErledigt = false;
    });
}

TFormRTFEingabe::~TFormRTFEingabe() = default;

// The format handed to Setzen starts empty, so merging it changes just the property that was set:
// switching on bold leaves italic text italic and keeps its font.
void TFormRTFEingabe::Stil_Setzen(const std::function<void(QTextCharFormat &)> &Setzen)
{
    if (m_knoepfe)
        return;
    QTextCharFormat f;
    Setzen(f);
    QTextCursor c = Editor->textCursor();
    // the selection, or what is typed next
    if (c.hasSelection())
        c.mergeCharFormat(f);
    Editor->mergeCurrentCharFormat(f);
}

// Reads the state at the cursor into the buttons. While m_knoepfe is set, the style, alignment and
// bullet handlers make no change, so a refresh cannot edit the document.
void TFormRTFEingabe::Knoepfe_Aktualisieren()
{
    m_knoepfe = true;
    const QTextCharFormat f = Editor->currentCharFormat();
    BoldButton->setChecked(f.fontWeight() >= QFont::Bold);
    ItalicButton->setChecked(f.fontItalic());
    UnderlineButton->setChecked(f.fontUnderline());
    // A justified paragraph matches none of the three flags and leaves all alignment buttons up.
    const Qt::Alignment a = Editor->alignment();
    LeftAlign->setChecked(a & Qt::AlignLeft);
    CenterAlign->setChecked(a & Qt::AlignHCenter);
    RightAlign->setChecked(a & Qt::AlignRight);
    BulletsButton->setChecked(Editor->textCursor().currentList() != nullptr);
    m_knoepfe = false;
}

// This setter and Set_Untertyp each reload the list at once with the other value as it stands.
// When both change, the list fits the new pair only after the second call. The name field is
// emptied each time.
void TFormRTFEingabe::Set_Typ(int Typ)
{
    m_typ = Typ;
    Vorlagenliste_Aktualisieren();
}

void TFormRTFEingabe::Set_Untertyp(int Untertyp)
{
    m_untertyp = Untertyp;
    Vorlagenliste_Aktualisieren();
}

void TFormRTFEingabe::Vorlagenliste_Aktualisieren()
{
    // Filling an empty combo box can make its first item current. The blocker keeps the box from
    // reporting these changes, and the last two lines take selection and text away again, so that
    // no name looks chosen by the clerk.
    const QSignalBlocker sperre(cbVorlagen);
    cbVorlagen->clear();
    cbVorlagen->addItems(m_bausteine.Titel(m_typ, m_untertyp));
    cbVorlagen->setCurrentIndex(-1);
    cbVorlagen->setEditText(QString());
}

QString TFormRTFEingabe::Get_RTF_Text() const
{
    return RTF_Lesen(Editor);
}

// setHtml resets the undo history, so the former text cannot be brought back with undo.
void TFormRTFEingabe::Set_RTF_Text(const QString &Text)
{
    Editor->clear();
    RTF_Laden(Editor, Text);
}

void TFormRTFEingabe::RTF_Laden(QTextEdit *Ziel, const QString &Rtf)
{
    // the comment is RTF in code page 1252 or escaped; Latin-1 bytes keep it
    Ziel->setHtml(buildings::Rtf_zu_Html(Rtf.toLatin1(), true));
}

// Each text block becomes one paragraph, and each fragment, a stretch with a single character
// format, becomes one run. A block without text still yields a paragraph without runs, so blank
// lines are kept.
QString TFormRTFEingabe::RTF_Lesen(const QTextEdit *Quelle)
{
    QList<documents::RTF_Absatz> absaetze;
    for (QTextBlock b = Quelle->document()->begin(); b.isValid(); b = b.next()) {
        documents::RTF_Absatz a;
        const Qt::Alignment r = b.blockFormat().alignment();
        a.Ausrichtung = (r & Qt::AlignHCenter) ? 'c' : (r & Qt::AlignRight) ? 'r' : (r & Qt::AlignJustify) ? 'j' : 'l';
        // The list itself is not written. A bullet sign goes before the first run of the block and
        // is then cleared, so an item made of three runs gets one bullet, not three.
        QString punkt = b.textList() ? QStringLiteral("\u2022 ") : QString();
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            if (!f.isValid())
                continue;
            const QTextCharFormat cf = f.charFormat();
            documents::RTF_Lauf l;
            l.Text = punkt + f.text();
            punkt.clear();
            // A run without a font family passes on an empty name, and one without a point size
            // passes on 0.
            const QStringList familien = cf.fontFamilies().toStringList();
            l.Schrift = familien.value(0);
            l.Groesse = cf.fontPointSize();
            l.Fett = cf.fontWeight() >= QFont::Bold;
            l.Kursiv = cf.fontItalic();
            l.Unterstrichen = cf.fontUnderline();
            a.Laeufe << l;
        }
        absaetze << a;
    }
    return documents::RTF_Dokument(absaetze);
}

// The module's text replaces the whole content of the target. Reading comes first, so a failed
// read returns false and leaves target and focus as they were.
bool TFormRTFEingabe::Baustein_Anzeigen(const QString &Titel, QTextEdit *Ziel)
{
    QString text;
    if (!m_bausteine.Baustein_Text_Lesen(m_typ, m_untertyp, Titel, text))
        return false;
    Ziel->clear();
    RTF_Laden(Ziel, text);
    Ziel->setFocus();
    return true;
}

void TFormRTFEingabe::btnSpeichernClick()
{
    const QString name = cbVorlagen->currentText();
    if (name.isEmpty()) {
        MessageDlg(
            QStringLiteral("Bitte geben Sie erst in das nebenstehende Feld einen Namen \r\nfür die Vorlage ein."),
            MessageType::Warning, DialogButton::Ok);
        return;
    }
    // The list is reloaded whether or not the module was written. This also empties the name
    // field, so a later editingFinished finds no name to act on until the clerk enters another
    // one.
    const bool geschrieben = m_bausteine.Baustein_Speichern(m_typ, m_untertyp, name, Get_RTF_Text());
    Vorlagenliste_Aktualisieren();
    if (geschrieben)
        MessageDlg(QStringLiteral("Vorlage gespeichert."), MessageType::Information, DialogButton::Ok);
}

// Decides what a name in the combo box means. A stored name brings the question whether to load,
// save or cancel, an unknown one goes straight to saving, and an empty one is ignored.
void TFormRTFEingabe::cbVorlagenExit()
{
    const QString name = cbVorlagen->currentText();
    if (name.isEmpty() || m_exitErledigt)
        return;
    // The question and the final setFocus take the focus from the name field, which can emit
    // editingFinished and lead back here. The flag makes such a nested call return.
    m_exitErledigt = true;
    bool vorhanden = false;
    // The comparison is exact and case-sensitive: with "Lage" stored, "lage" counts as a new name.
    for (int i = 0; i < cbVorlagen->count(); ++i)
        vorhanden = vorhanden || cbVorlagen->itemText(i) == name;
    if (vorhanden) {
        MessageRequest frage;
        frage.text = QStringLiteral("Was wollen Sie mit der Vorlage \"%1\" tun?").arg(name);
        frage.type = MessageType::Confirmation;
        frage.buttons = DialogButton::Yes | DialogButton::No | DialogButton::Cancel;
        // The captions stand for Yes, No and Cancel in that order, so "Laden" arrives as Yes and
        // "Speichern" as No. Cancel leaves text and module unchanged.
        frage.buttonTexts = {QStringLiteral("Laden"), QStringLiteral("Speichern"), QStringLiteral("Abbrechen")};
        const ModalResult r = Dialogs::current().message(frage);
        if (r == ModalResult::Yes)
            Baustein_Anzeigen(name, Editor);
        else if (r == ModalResult::No)
            btnSpeichernClick();
    } else {
        btnSpeichernClick();
    }
    Editor->setFocus();
    m_exitErledigt = false;
}

void TFormRTFEingabe::btnTextbausteinPreviewClick()
{
    if (cbVorlagen->count() == 0) {
        MessageDlg(QStringLiteral("Es sind noch keine Textbausteine für dieses Formular angelegt! Geben Sie den "
                                  "gwünschten Text im Textfeld ein, vergeben Sie anschließend einen Namen für den "
                                  "Textbaustein und speichern Sie diesen dann."),
                   MessageType::Warning, DialogButton::Ok);
        return;
    }
    const QString titel = Auswahl_Zeigen()(this, m_bausteine, m_typ, m_untertyp);
    if (!titel.isEmpty())
        Baustein_Anzeigen(titel, Editor);
}

void TFormRTFEingabe::btnLoeschenClick()
{
    Loeschdialog_Zeigen()(this, m_bausteine, m_typ, m_untertyp);
    // The reload also drops a name still standing in the field, which may belong to a deleted
    // module.
    Vorlagenliste_Aktualisieren();
}

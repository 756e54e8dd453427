#pragma once

// The comment editor of the market report's entries: a rich-text edit with
// bold, italic, underline, alignment and bullets, whose text is read and
// written as RTF, and the entry type's text modules (insert from a preview,
// save the text under a name, delete own modules).

#include <QWidget>

#include <functional>

class QAction;
class QComboBox;
class QTextEdit;
class QToolBar;
class QToolButton;
class TDM_GmbTextbausteine;

class TFormRTFEingabe : public QWidget
{
    Q_OBJECT
public:
    TFormRTFEingabe(TDM_GmbTextbausteine &Bausteine, QWidget *parent = nullptr);
    ~TFormRTFEingabe() override;

    QComboBox *cbVorlagen;
    QToolBar *StandardToolBar;
    QToolBar *ToolBar1;
    QAction *EditUndoCmd, *EditCutCmd, *EditCopyCmd, *EditPasteCmd;
    QAction *BoldButton, *ItalicButton, *UnderlineButton;
    QAction *LeftAlign, *CenterAlign, *RightAlign, *BulletsButton;
    QAction *btnTextbausteinPreview, *btnSpeichern, *btnLoeschen;
    QTextEdit *Editor;

    void Set_Typ(int Typ);
    void Set_Untertyp(int Untertyp);
    int Get_Typ() const { return m_typ; }
    int Get_Untertyp() const { return m_untertyp; }
    QString Get_RTF_Text() const;
    void Set_RTF_Text(const QString &Text);

    void Vorlagenliste_Aktualisieren();
    void btnSpeichernClick();
    void cbVorlagenExit();
    void btnTextbausteinPreviewClick();
    void btnLoeschenClick();
    // Shows a module's text in a rich edit.
    bool Baustein_Anzeigen(const QString &Titel, QTextEdit *Ziel);

    // How the module choice and the delete dialog are shown (tests answer
    // them): the chosen title, empty for none.
    static std::function<QString(QWidget *Besitzer, TDM_GmbTextbausteine &, int Typ, int Untertyp)> &Auswahl_Zeigen();
    static std::function<void(QWidget *Besitzer, TDM_GmbTextbausteine &, int Typ, int Untertyp)> &Loeschdialog_Zeigen();

    // An RTF text into a rich edit, and back.
    static void RTF_Laden(QTextEdit *Ziel, const QString &Rtf);
    static QString RTF_Lesen(const QTextEdit *Quelle);

private:
    void Knoepfe_Aktualisieren();
    void Stil_Setzen(const std::function<void(class QTextCharFormat &)> &Setzen);

    TDM_GmbTextbausteine &m_bausteine;
    int m_typ = 0;
    int m_untertyp = 0;
    bool m_knoepfe = false;
    bool m_exitErledigt = false;
};

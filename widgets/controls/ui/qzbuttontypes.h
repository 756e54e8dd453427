#pragma once

// Types of the in-house buttons and of the button of the selection fields.

// Built-in image of a glyph button (TQZBitBtn, TQZSpeedButton).
enum TQZButtonGlyphType {
    btnGlyphNone,
    btnGlyphAssistent,
    btnGlyphAssistentHaken,
    btnGlyphFachbezogeneHilfe,
    btnGlyphNachschlagetabelle,
    btnGlyphInfodatenbank,
    btnGlyphTextbaustein,
    btnGlyphUmrechnungsAssistent,
    btnGlyphTaschenrechner,
    btnGlyphWizard,
    btnGlyphSuchprofilBearbeiten,
    btnGlyphUntergruppeAnlegen,
    btnGlyphUntergruppeLoeschen,
    btnGlyphSuchergebnis,
    btnGlyphAusgleichung,
    btnGlyphMittelwert,
    btnGlyphDiagramm,
    btnGlyphWord,
    btnGlyphBodenpreisaenderung,
    btnGlyphAcrobat,
};

// Standard kinds of a bitmap button: each gives a caption, a modal result
// and an image (bkCustom leaves them as they are).
enum TBitBtnKind { bkCustom, bkOK, bkCancel, bkHelp, bkYes, bkNo, bkClose, bkAbort, bkRetry, bkIgnore, bkAll };

// Drawing style of a button; kept with the form, every style looks the same here.
enum TButtonStyle { bsAutoDetect, bsWin31, bsNew };

// Button of a selection field: the list glyphs or the combo-box arrow.
enum TQZBtnStyle { btsListe, btsDropDown };

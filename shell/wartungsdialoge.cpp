/*
 * Answers message boxes without showing them: the constructor makes the object the current
 * dialogs, message turns each request into one protocol line and picks an answer from its buttons,
 * and the destructor puts the former dialogs back.
 */
#include "shell/wartungsdialoge.h"

namespace qz {

Wartungsdialoge::Wartungsdialoge(std::function<void(const QString &)> Protokoll)
    : m_protokoll(std::move(Protokoll))
    , m_vorher(&Dialogs::current())
{
    Dialogs::install(this);
}

Wartungsdialoge::~Wartungsdialoge()
{
    // Dialogs installed later than this object stay in place.
    if (&Dialogs::current() == this)
        Dialogs::install(m_vorher);
}

ModalResult Wartungsdialoge::message(const MessageRequest &request)
{
    const QList<DialogButton> knoepfe = orderedButtons(request.buttons);
    // A default button counts only if the request offers it; without any buttons the result is
    // None.
    const std::optional<DialogButton> antwort =
        request.defaultButton && request.buttons.testFlag(*request.defaultButton) ? request.defaultButton
        : knoepfe.isEmpty()                                                       ? std::nullopt
                                                                                  : std::optional(knoepfe.first());
    QString zeile = QStringLiteral("Programmende wegen Datenbankwartung, Meldung (")
                    + (request.caption.isEmpty() ? captionOf(request.type) : request.caption) + QStringLiteral("): ")
                    + QString(request.text).replace(QLatin1Char('\r'), QLatin1Char(' '));
    zeile.replace(QLatin1Char('\n'), QLatin1Char(' '));
    if (knoepfe.size() > 1 && antwort) {
        // buttonTexts is read in the order of orderedButtons; a button beyond its end takes the
        // standard caption.
        const qsizetype stelle = knoepfe.indexOf(*antwort);
        const QString knopf =
            stelle < request.buttonTexts.size() ? request.buttonTexts.at(stelle) : captionOf(*antwort);
        zeile +=
            QStringLiteral(" - ohne Rückfrage beantwortet mit \"%1\"").arg(QString(knopf).remove(QLatin1Char('&')));
    }
    if (m_protokoll)
        m_protokoll(zeile);
    return antwort ? resultOf(*antwort) : ModalResult::None;
}

} // namespace qz

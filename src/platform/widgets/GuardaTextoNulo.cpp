/*
 * Keeps the last text without a NUL for each watched box and puts it back when one with a NUL
 * turns up. Instalar places one event filter on the application and watches the given form's boxes
 * at once; the filter hands later widgets to Vigilar as they are polished. Vigilar picks the
 * watcher by widget class. The kept text lives in a dynamic property of the box, and the presence
 * of that property also marks the box as watched.
 */
#include "GuardaTextoNulo.h"

#include "ServicioDialogos.h"

#include <QApplication>
#include <QEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextEdit>

using namespace Qt::StringLiterals;

namespace {

const char *const Vigilada = "qvTextoSinNulo";
const QChar Nulo(u'\0');

void Avisar()
{
    Dialogos().MsgBox(
        GuardaTextoNulo::Mensaje, vb::Exclamation | vb::OKOnly, u"Aviso al Operador"_s);
}

void VigilarLinea(QLineEdit *caja)
{
    // Even an empty text makes a valid property, so Vigilar sees an empty box as watched too.
    caja->setProperty(Vigilada, caja->text());
    // Every text without a NUL is the one to go back to; an edit of the operator that
    // brings one in is undone whole (the edit comes before its change).
    QObject::connect(caja, &QLineEdit::textChanged, caja, [caja](const QString &texto) {
        if (!texto.contains(Nulo))
            caja->setProperty(Vigilada, texto);
    });
    QObject::connect(caja, &QLineEdit::textEdited, caja, [caja](const QString &texto) {
        if (!texto.contains(Nulo))
            return;
        const QString anterior = caja->property(Vigilada).toString();
        // setText raises textChanged but not textEdited, so this handler does not run again.
        caja->setText(anterior);
        Avisar();
    });
}

// Text edits tell no edit of the operator from one of the program: any text with a NUL is
// refused.
template <typename Editor>
void VigilarEditor(Editor *caja, bool ricoPosible)
{
    // Rich text is kept as HTML so that going back restores its formatting too; the NUL is looked
    // for in the plain text either way.
    const auto texto = [caja, ricoPosible] {
        return ricoPosible ? caja->document()->toHtml() : caja->toPlainText();
    };
    caja->setProperty(Vigilada, texto());
    QObject::connect(caja, &Editor::textChanged, caja, [caja, texto, ricoPosible] {
        if (!caja->toPlainText().contains(Nulo)) {
            caja->setProperty(Vigilada, texto());
            return;
        }
        const QString anterior = caja->property(Vigilada).toString();
        // Putting the old text back would otherwise raise textChanged and enter this handler
        // again.
        const QSignalBlocker quieto(caja);
        if constexpr (std::is_same_v<Editor, QTextEdit>) {
            if (ricoPosible)
                caja->setHtml(anterior);
            else
                caja->setPlainText(anterior);
        } else {
            caja->setPlainText(anterior);
        }
        // Replacing the whole text leaves the cursor at the start, so it is moved to the end for
        // the operator to go on typing.
        QTextCursor fin = caja->textCursor();
        fin.movePosition(QTextCursor::End);
        caja->setTextCursor(fin);
        Avisar();
    });
}

} // namespace

const QString GuardaTextoNulo::Mensaje
    = u"El texto no puede llevar el carácter nulo (código 0): no se tomó lo ingresado y la "
      "caja quedó como estaba."_s;

GuardaTextoNulo::GuardaTextoNulo(QObject *padre)
    : QObject(padre)
{
    setObjectName(u"GuardaTextoNulo"_s);
}

void GuardaTextoNulo::Instalar(QWidget *formulario)
{
    if (auto *app = qobject_cast<QApplication *>(QCoreApplication::instance())) {
        // Found by the object name the constructor sets, so installing a second form adds no
        // second filter.
        if (!app->findChild<GuardaTextoNulo *>(u"GuardaTextoNulo"_s, Qt::FindDirectChildrenOnly))
            app->installEventFilter(new GuardaTextoNulo(app));
    }
    if (!formulario)
        return;
    Vigilar(formulario);
    for (QWidget *w : formulario->findChildren<QWidget *>())
        Vigilar(w);
}

void GuardaTextoNulo::Vigilar(QWidget *caja)
{
    if (!caja || caja->property(Vigilada).isValid())
        return;
    if (auto *linea = qobject_cast<QLineEdit *>(caja))
        VigilarLinea(linea);
    else if (auto *plano = qobject_cast<QPlainTextEdit *>(caja))
        VigilarEditor(plano, false);
    else if (auto *rico = qobject_cast<QTextEdit *>(caja))
        VigilarEditor(rico, rico->acceptRichText());
}

bool GuardaTextoNulo::eventFilter(QObject *objeto, QEvent *evento)
{
    // Polish reaches a widget before it is first shown, which catches boxes created after
    // Instalar.
    if (evento->type() == QEvent::Polish && objeto->isWidgetType())
        Vigilar(static_cast<QWidget *>(objeto));
    return false;
}

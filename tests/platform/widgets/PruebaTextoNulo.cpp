#include "DialogosGuion.h"
#include "GuardaTextoNulo.h"
#include "clsUtilidades.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextEdit>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

const QString ConNulo = u"ab"_s + QChar(u'\0') + u"cd"_s;

void Pegar(QWidget *caja, const QString &texto)
{
    QApplication::clipboard()->setText(texto);
    caja->setFocus();
    QTest::keyClick(caja, Qt::Key_V, Qt::ControlModifier);
}

QString Texto(QWidget *caja)
{
    if (auto *l = qobject_cast<QLineEdit *>(caja))
        return l->text();
    if (auto *p = qobject_cast<QPlainTextEdit *>(caja))
        return p->toPlainText();
    if (auto *t = qobject_cast<QTextEdit *>(caja))
        return t->toPlainText();
    if (auto *c = qobject_cast<QComboBox *>(caja))
        return c->currentText();
    return {};
}

// Every kind of text box of a prepared form, and one made after the preparation, refuses
// a pasted NUL and keeps its text; a text without one goes in as pasted.
TEST(TextoNulo, LasCajasRechazanElCaracterNulo)
{
    GuionDialogos guion;
    QWidget formulario;
    auto *disposicion = new QVBoxLayout(&formulario);
    auto *linea = new QLineEdit(u"linea"_s, &formulario);
    auto *clave = new QLineEdit(u"clave"_s, &formulario);
    clave->setEchoMode(QLineEdit::Password);
    auto *combo = new QComboBox(&formulario);
    combo->setEditable(true);
    combo->setEditText(u"combo"_s);
    auto *plano = new QPlainTextEdit(u"plano"_s, &formulario);
    auto *rico = new QTextEdit(&formulario);
    rico->setPlainText(u"rico"_s);
    for (QWidget *w : std::initializer_list<QWidget *>{linea, clave, combo, plano, rico})
        disposicion->addWidget(w);
    clsUtilidades::PrepararFormulario(&formulario, 0);
    formulario.show();
    QApplication::setActiveWindow(&formulario);
    // A box the form makes later, as a grid makes its cell editor.
    auto *tardia = new QLineEdit(u"tardia"_s, &formulario);
    disposicion->addWidget(tardia);
    tardia->show();

    const std::vector<std::pair<QWidget *, QString>> cajas
        = {{linea, u"linea"_s}, {clave, u"clave"_s}, {combo->lineEdit(), u"combo"_s},
            {plano, u"plano"_s}, {rico, u"rico"_s}, {tardia, u"tardia"_s}};
    for (const auto &[caja, antes] : cajas) {
        SCOPED_TRACE(antes.toStdString());
        guion->MsgBox(vb::OK, u"carácter nulo"_s);
        Pegar(caja, ConNulo);
        EXPECT_EQ(Texto(caja), antes);
        EXPECT_FALSE(guion->Pendientes());
        EXPECT_EQ(guion->Mostrados().back().titulo, u"Aviso al Operador"_s);
        // Nothing to refuse: the paste goes in, no message.
        const size_t mostrados = guion->Mostrados().size();
        Pegar(caja, u"-bien"_s);
        EXPECT_TRUE(Texto(caja).contains(u"-bien"_s)) << Texto(caja).toStdString();
        EXPECT_EQ(guion->Mostrados().size(), mostrados);
    }
    EXPECT_EQ(combo->currentText().contains(QChar(u'\0')), false);
}

} // namespace

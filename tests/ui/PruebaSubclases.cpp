#include "DialogosGuion.h"
#include "SubclasesVentanas.h"
#include "clsMW.h"

#include <QApplication>
#include <QLabel>
#include <QScrollBar>
#include <QTableWidget>
#include <QWheelEvent>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

const int Mensaje = QEvent::User;
const int Otro = QEvent::User + 1;

// What happened, in order: the handler's calls and the window's own handling.
using Registro = std::vector<QString>;

class Ventana : public QWidget
{
public:
    explicit Ventana(Registro &registro)
        : registro_(registro)
    { }
    bool event(QEvent *e) override
    {
        if (e->type() >= QEvent::User) {
            registro_.push_back(u"ventana %1"_s.arg(e->type() - QEvent::User));
            return true;
        }
        return QWidget::event(e);
    }

private:
    Registro &registro_;
};

// An owner whose method 1 records its calls and keeps the messages it is told to keep.
class Dueno : public SubclasesVentanas::Dueno
{
public:
    Registro registro;
    bool retener = false;
    std::function<void(QWidget *)> alLlamar;

    QString NombreClase() const override { return u"Prueba"_s; }
    SubclasesVentanas::Manejador MetodoMensajes(int ordinal) override
    {
        if (ordinal != 1)
            return {};
        return [this](bool antes, bool &manejado, long &resultado, QWidget *ventana, int mensaje,
                   QEvent *, long &parametro) {
            registro.push_back(
                u"%1 %2 %3 %4"_s.arg(antes ? u"antes"_s : u"despues"_s)
                    .arg(mensaje == QEvent::Destroy ? u"destruccion"_s
                                                    : QString::number(mensaje - QEvent::User))
                    .arg(resultado)
                    .arg(parametro));
            if (antes && retener)
                manejado = true;
            if (alLlamar)
                alLlamar(ventana);
        };
    }
    SubclasesVentanas::MetodoRetrollamada MetodoDeRetrollamada(int ordinal) override
    {
        if (ordinal != 2)
            return {};
        return [](const std::vector<long> &a, long &resultado) {
            resultado = 0;
            for (size_t i = 0; i < a.size(); ++i)
                resultado = resultado * 10 + a[i];
        };
    }
};

void Enviar(QWidget *w, int tipo)
{
    QEvent e(static_cast<QEvent::Type>(tipo));
    QApplication::sendEvent(w, &e);
}

TEST(Subclases, AntesDespuesYMensajeRetenido)
{
    GuionDialogos guion;
    Dueno dueno;
    SubclasesVentanas motor(dueno);
    Ventana ventana(dueno.registro);
    ASSERT_TRUE(motor.ssc_Subclass(&ventana, 7));
    motor.ssc_WatchMsg(&ventana, Mensaje, SubclasesVentanas::Antes | SubclasesVentanas::Despues);
    motor.ssc_WatchMsg(&ventana, Otro, SubclasesVentanas::Despues);

    Enviar(&ventana, Mensaje);
    Enviar(&ventana, Otro);
    // The result of the window's own handling reaches the after call.
    EXPECT_EQ(dueno.registro,
        (Registro{u"antes 0 0 7"_s, u"ventana 0"_s, u"despues 0 1 7"_s, u"ventana 1"_s,
            u"despues 1 1 7"_s}));

    // Kept in the before call: neither the window nor the after call sees it.
    dueno.registro.clear();
    dueno.retener = true;
    Enviar(&ventana, Mensaje);
    Enviar(&ventana, QEvent::User + 2); // watched by nobody: the window alone
    EXPECT_EQ(dueno.registro, (Registro{u"antes 0 0 7"_s, u"ventana 2"_s}));

    // The user parameter; the window's own handling on request.
    motor.ssc_SetUserParam(&ventana, 9);
    EXPECT_EQ(motor.ssc_GetUserParam(&ventana), 9);
    dueno.registro.clear();
    QEvent directo(static_cast<QEvent::Type>(Otro));
    EXPECT_TRUE(motor.ssc_ForwardToPrevious(&ventana, &directo));
    EXPECT_EQ(dueno.registro, (Registro{u"ventana 1"_s}));

    // Every message, then a specific one again.
    dueno.retener = false;
    dueno.registro.clear();
    motor.ssc_WatchMsg(&ventana, SubclasesVentanas::TodosLosMensajes, SubclasesVentanas::Antes);
    Enviar(&ventana, QEvent::User + 3);
    motor.ssc_WatchMsg(&ventana, Otro, SubclasesVentanas::Antes);
    Enviar(&ventana, QEvent::User + 3);
    EXPECT_EQ(dueno.registro, (Registro{u"antes 3 0 9"_s, u"ventana 3"_s, u"ventana 3"_s}));
}

TEST(Subclases, TablasDeMensajesYErrores)
{
    GuionDialogos guion;
    Dueno dueno;
    SubclasesVentanas motor(dueno);
    Ventana ventana(dueno.registro);
    QStringList eventos;
    static QStringList *destino = nullptr;
    destino = &eventos;
    const auto anterior = qInstallMessageHandler(
        [](QtMsgType tipo, const QMessageLogContext &contexto, const QString &texto) {
            if (tipo == QtCriticalMsg && QLatin1String(contexto.category) == "qv.eventos")
                destino->push_back(texto);
        });

    // Nothing subclassed yet.
    guion->MsgBox(vb::OK, u"Thunk hasn't been initialized"_s);
    motor.ssc_WatchMsg(&ventana, Mensaje, SubclasesVentanas::Antes);

    ASSERT_TRUE(motor.ssc_Subclass(&ventana, 0));
    guion->MsgBox(vb::OK, u"Window handle is already subclassed."_s);
    EXPECT_FALSE(motor.ssc_Subclass(&ventana, 0));
    guion->MsgBox(vb::OK, u"Invalid window handle."_s);
    EXPECT_FALSE(motor.ssc_Subclass(nullptr, 0));
    Ventana otra(dueno.registro);
    guion->MsgBox(vb::OK, u"Callback method not found."_s);
    EXPECT_FALSE(motor.ssc_Subclass(&otra, 0, 5));

    // Thirty-two messages fit; the thirty-third is refused and the table stays.
    for (int i = 0; i < SubclasesVentanas::EntradasTabla; ++i)
        motor.ssc_WatchMsg(&ventana, QEvent::User + 10 + i, SubclasesVentanas::Antes);
    guion->MsgBox(vb::OK, u"Message table overflow."_s);
    motor.ssc_WatchMsg(&ventana, Mensaje, SubclasesVentanas::Antes);
    Enviar(&ventana, Mensaje);
    Enviar(&ventana, QEvent::User + 41);
    EXPECT_EQ(dueno.registro, (Registro{u"ventana 0"_s, u"antes 41 0 0"_s, u"ventana 41"_s}));
    guion->MsgBox(vb::OK, u"Message &H3F2 not found in table."_s);
    motor.ssc_UnwatchMsg(&ventana, QEvent::User + 10, SubclasesVentanas::Despues);

    // In a table with room, a freed slot takes the next message and the count stays.
    motor.ssc_Release(&ventana);
    ASSERT_TRUE(motor.ssc_Subclass(&ventana, 0));
    motor.ssc_WatchMsg(&ventana, QEvent::User + 1, SubclasesVentanas::Antes);
    motor.ssc_WatchMsg(&ventana, QEvent::User + 2, SubclasesVentanas::Antes);
    motor.ssc_UnwatchMsg(&ventana, QEvent::User + 1, SubclasesVentanas::Antes);
    motor.ssc_WatchMsg(&ventana, QEvent::User + 3, SubclasesVentanas::Antes);
    dueno.registro.clear();
    for (int m = 1; m <= 3; ++m)
        Enviar(&ventana, QEvent::User + m);
    EXPECT_EQ(dueno.registro,
        (Registro{
            u"ventana 1"_s, u"antes 2 0 0"_s, u"ventana 2"_s, u"antes 3 0 0"_s, u"ventana 3"_s}));

    qInstallMessageHandler(anterior);
    EXPECT_FALSE(guion->Pendientes());
    ASSERT_EQ(eventos.size(), 6);
    EXPECT_EQ(eventos[1], u"Prueba.ssc_Subclass: Window handle is already subclassed"_s);
    EXPECT_EQ(guion->Mostrados()[1].titulo, u"Error in Prueba.ssc_Subclass"_s);
    EXPECT_EQ(guion->Mostrados()[1].botones, vb::Exclamation | vb::OKOnly);
}

TEST(Subclases, LiberacionYDestruccion)
{
    GuionDialogos guion;
    Dueno dueno;
    SubclasesVentanas motor(dueno);
    Ventana ventana(dueno.registro);
    ASSERT_TRUE(motor.ssc_Subclass(&ventana, 0));
    motor.ssc_WatchMsg(&ventana, Mensaje, SubclasesVentanas::Antes);

    // Let go from inside its own handler: it steps out when that message ends.
    dueno.alLlamar = [&](QWidget *w) { motor.ssc_Release(w); };
    Enviar(&ventana, Mensaje);
    dueno.alLlamar = nullptr;
    EXPECT_EQ(motor.VentanasSubclaseadas(), 0);
    Enviar(&ventana, Mensaje);
    EXPECT_EQ(dueno.registro, (Registro{u"antes 0 0 0"_s, u"ventana 0"_s, u"ventana 0"_s}));
    // And it can be taken again.
    ASSERT_TRUE(motor.ssc_Subclass(&ventana, 0));

    // A window destroyed tells its handler and is let go; the engine skips it afterwards.
    dueno.registro.clear();
    auto *efimera = new Ventana(dueno.registro);
    ASSERT_TRUE(motor.ssc_Subclass(efimera, 3));
    motor.ssc_WatchMsg(efimera, QEvent::Destroy, SubclasesVentanas::Antes);
    dueno.retener = true; // a destruction goes through whatever the handler says
    delete efimera;
    EXPECT_EQ(dueno.registro, (Registro{u"antes destruccion 0 3"_s}));
    EXPECT_EQ(motor.VentanasSubclaseadas(), 1);
    motor.ssc_ReleaseAll();
    EXPECT_EQ(motor.VentanasSubclaseadas(), 0);
    dueno.registro.clear();
    dueno.retener = false;
    Enviar(&ventana, Mensaje);
    EXPECT_EQ(dueno.registro, (Registro{u"ventana 0"_s}));
}

TEST(Subclases, RetrollamadasPorOrdinal)
{
    GuionDialogos guion;
    Dueno dueno;
    SubclasesVentanas motor(dueno);
    const auto llamada = motor.scb_SetCallbackAddr(3, 2);
    ASSERT_TRUE(llamada);
    // Missing arguments are 0, extra ones are not passed.
    EXPECT_EQ(llamada({1, 2, 3, 4}), 123);
    EXPECT_EQ(llamada({4}), 400);
    guion->MsgBox(vb::OK, u"Invalid Parameter count"_s);
    EXPECT_FALSE(motor.scb_SetCallbackAddr(-1, 2));
    guion->MsgBox(vb::OK, u"Callback address not found."_s);
    EXPECT_FALSE(motor.scb_SetCallbackAddr(1, 9));
    motor.scb_Release(2);
    EXPECT_EQ(llamada({1, 2, 3}), 0);
}

// A data grid of its own kind: a window with a split scroll bar.
class GrillaDeDatos : public QWidget
{
public:
    explicit GrillaDeDatos(bool conDivision)
    {
        if (conDivision) {
            division = new QScrollBar(Qt::Vertical, this);
            division->setObjectName(u"DataGridSplitVScroll"_s);
            division->setRange(0, 20);
        }
    }
    QScrollBar *division = nullptr;
};

TEST(Subclases, RuedaSegunLaClaseDeVentana)
{
    GuionDialogos guion;
    auto rueda = std::make_unique<clsMW>();
    auto girar = [](QWidget *w, int delta) {
        QWheelEvent e(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, delta), Qt::NoButton,
            Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(w, &e);
        return e.isAccepted();
    };
    GrillaDeDatos conDivision(true);
    GrillaDeDatos sinDivision(false);
    QScrollBar vertical(Qt::Vertical);
    vertical.setRange(0, 10);
    vertical.setValue(5);
    for (QWidget *w : std::initializer_list<QWidget *>{&conDivision, &sinDivision, &vertical})
        ASSERT_TRUE(rueda->InitMouseWheel(w));

    girar(&conDivision, -360); // three notches at once: one line
    EXPECT_EQ(conDivision.division->value(), 1);
    girar(&vertical, 120);
    EXPECT_EQ(vertical.value(), 4);
    // A window that is none of these keeps its own handling of the wheel.
    EXPECT_FALSE(girar(&sinDivision, -120));

    // Destroying the wheel lets every window go: the scroll bar scrolls its own way again.
    rueda.reset();
    girar(&vertical, -120);
    EXPECT_EQ(vertical.value(), 4 + vertical.singleStep() * QApplication::wheelScrollLines());
}

} // namespace

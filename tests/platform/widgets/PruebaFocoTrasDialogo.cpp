#include "DialogosQt.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <xcb/xcb.h>

using namespace Qt::StringLiterals;

namespace {

// Waits, letting the event loop run, until the condition holds or a generous limit passes.
bool Esperar(const std::function<bool()> &condicion)
{
    const QDeadlineTimer limite(10000);
    while (!condicion()) {
        if (limite.hasExpired())
            return false;
        QTest::qWait(10);
    }
    return true;
}

// A key typed on the X server's keyboard as the server hands it out: sent to whatever window
// holds the input focus (the root window takes it for nobody), through a connection of its
// own, as another program on the display would.
class TecladoX
{
public:
    TecladoX()
        : conexion_(xcb_connect(nullptr, nullptr))
    { }
    ~TecladoX() { xcb_disconnect(conexion_); }
    bool Disponible() const { return xcb_connection_has_error(conexion_) == 0; }

    xcb_window_t Foco()
    {
        auto *r = xcb_get_input_focus_reply(conexion_, xcb_get_input_focus(conexion_), nullptr);
        const xcb_window_t foco = r ? r->focus : 0;
        free(r);
        return foco;
    }

    // The letter typed where the server's focus is; `ventana` is the window the event
    // names, the one the program would see it come to.
    void Teclear(char letra, xcb_window_t ventana)
    {
        xcb_key_press_event_t e{};
        e.response_type = XCB_KEY_PRESS;
        e.detail = Codigo(xcb_keysym_t(letra));
        e.time = XCB_CURRENT_TIME;
        e.root = xcb_setup_roots_iterator(xcb_get_setup(conexion_)).data->root;
        e.event = ventana;
        e.same_screen = 1;
        xcb_send_event(
            conexion_, 0, XCB_SEND_EVENT_DEST_ITEM_FOCUS, 0, reinterpret_cast<const char *>(&e));
        xcb_flush(conexion_);
    }

private:
    xcb_keycode_t Codigo(xcb_keysym_t simbolo)
    {
        const xcb_setup_t *setup = xcb_get_setup(conexion_);
        const int cuantos = setup->max_keycode - setup->min_keycode + 1;
        auto *r = xcb_get_keyboard_mapping_reply(conexion_,
            xcb_get_keyboard_mapping(conexion_, setup->min_keycode, uint8_t(cuantos)), nullptr);
        xcb_keycode_t codigo = 0;
        if (r) {
            const xcb_keysym_t *simbolos = xcb_get_keyboard_mapping_keysyms(r);
            for (int i = 0; i < cuantos && !codigo; ++i)
                for (int j = 0; j < r->keysyms_per_keycode && !codigo; ++j)
                    if (simbolos[i * r->keysyms_per_keycode + j] == simbolo)
                        codigo = xcb_keycode_t(setup->min_keycode + i);
            free(r);
        }
        return codigo;
    }

    xcb_connection_t *conexion_;
};

// Presses a button of the modal box or dialog once it is up and active.
void PulsarAlAbrirse(const std::function<void(QWidget *)> &pulsar)
{
    QTimer::singleShot(0, [pulsar] {
        QWidget *modal = nullptr;
        Esperar([&] {
            modal = QApplication::activeModalWidget();
            return modal && modal->isVisible() && QApplication::activeWindow() == modal;
        });
        if (modal)
            pulsar(modal);
    });
}

} // namespace

// On an X server with no window manager, the window under a modal box or dialog takes the
// keyboard back when it closes, as a window manager gives it back: what the operator types
// next reaches it, with no click first.
TEST(FocoTrasDialogo, LaVentanaDebajoRecibeLoQueSeTecleaAlCerrarse)
{
    ASSERT_EQ(QGuiApplication::platformName(), u"xcb"_s)
        << "corre en un servidor X sin administrador de ventanas";
    TecladoX teclado;
    ASSERT_TRUE(teclado.Disponible());
    auto anterior = InstalarDialogos(std::make_unique<DialogosQt>());

    QLineEdit ventana;
    ventana.setWindowTitle(u"Debajo"_s);
    ventana.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&ventana));
    const xcb_window_t id = xcb_window_t(ventana.winId());
    ASSERT_TRUE(Esperar([&] { return teclado.Foco() == id; }));

    const struct
    {
        const char *caso;
        std::function<void()> abrir;
        char letra;
    } casos[] = {
        {"caja de mensaje",
            [] {
                PulsarAlAbrirse([](QWidget *w) {
                    if (auto *caja = qobject_cast<QMessageBox *>(w))
                        caja->button(QMessageBox::Ok)->click();
                });
                EXPECT_EQ(Dialogos().MsgBox(u"Listo."_s, vb::OKOnly, u"Aviso"_s), vb::OK);
            },
            'a'},
        {"dialogo",
            [&ventana] {
                QDialog dialogo(&ventana);
                PulsarAlAbrirse([](QWidget *w) {
                    if (auto *d = qobject_cast<QDialog *>(w))
                        d->accept();
                });
                EXPECT_EQ(Dialogos().EjecutarDialogo(dialogo), QDialog::Accepted);
            },
            'b'},
    };
    QString tecleado;
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        c.abrir();
        tecleado += QLatin1Char(c.letra);
        // The window holds the server's focus again, and the key typed reaches it.
        EXPECT_TRUE(Esperar([&] { return teclado.Foco() == id; }))
            << "el foco quedo en la ventana " << teclado.Foco();
        teclado.Teclear(c.letra, id);
        EXPECT_TRUE(Esperar([&] { return ventana.text() == tecleado; }))
            << ventana.text().toStdString();
        ventana.setText(tecleado);
    }
    InstalarDialogos(std::move(anterior));
}

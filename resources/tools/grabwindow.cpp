// Saves a PNG of the X11 top-level window with the given title, waiting up to 30 seconds for
// it to appear. Used by scripts/screenshot under Xvfb.
//
//     velmor_grab_window "Velmor Takip" out.png
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QThread>
#include <QtGui/qguiapplication_platform.h>
#include <xcb/xcb.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

QByteArray titleOf(xcb_connection_t *c, xcb_window_t window, xcb_atom_t property, xcb_atom_t type)
{
    xcb_get_property_reply_t *reply =
        xcb_get_property_reply(c, xcb_get_property(c, 0, window, property, type, 0, 1024), nullptr);
    if (!reply)
        return {};
    const QByteArray value(static_cast<const char *>(xcb_get_property_value(reply)), xcb_get_property_value_length(reply));
    std::free(reply);
    return value;
}

xcb_atom_t atom(xcb_connection_t *c, const char *name)
{
    xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(std::strlen(name)), name), nullptr);
    const xcb_atom_t a = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return a;
}

xcb_window_t findWindow(xcb_connection_t *c, xcb_window_t root, const QByteArray &title)
{
    const xcb_atom_t netName = atom(c, "_NET_WM_NAME");
    const xcb_atom_t utf8 = atom(c, "UTF8_STRING");
    xcb_query_tree_reply_t *tree = xcb_query_tree_reply(c, xcb_query_tree(c, root), nullptr);
    if (!tree)
        return XCB_WINDOW_NONE;
    xcb_window_t found = XCB_WINDOW_NONE;
    const xcb_window_t *children = xcb_query_tree_children(tree);
    for (int i = 0; i < xcb_query_tree_children_length(tree) && found == XCB_WINDOW_NONE; ++i) {
        xcb_get_window_attributes_reply_t *attrs =
            xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, children[i]), nullptr);
        const bool viewable = attrs && attrs->map_state == XCB_MAP_STATE_VIEWABLE;
        std::free(attrs);
        if (viewable && (titleOf(c, children[i], netName, utf8) == title || titleOf(c, children[i], XCB_ATOM_WM_NAME, XCB_ATOM_STRING) == title))
            found = children[i];
    }
    std::free(tree);
    return found;
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: velmor_grab_window TITLE OUTPUT.png\n");
        return 2;
    }
    auto *x11 = app.nativeInterface<QNativeInterface::QX11Application>();
    if (!x11) {
        std::fprintf(stderr, "velmor_grab_window: needs an X11 display\n");
        return 1;
    }
    xcb_connection_t *c = x11->connection();
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    const QByteArray title(argv[1]);
    QElapsedTimer waited;
    waited.start();
    xcb_window_t window = XCB_WINDOW_NONE;
    while ((window = findWindow(c, root, title)) == XCB_WINDOW_NONE && waited.elapsed() < 30000)
        QThread::msleep(200);
    if (window == XCB_WINDOW_NONE) {
        std::fprintf(stderr, "velmor_grab_window: no window titled \"%s\"\n", argv[1]);
        return 1;
    }
    QThread::msleep(1500); // let it paint
    const QPixmap picture = QGuiApplication::primaryScreen()->grabWindow(window);
    return picture.save(QString::fromLocal8Bit(argv[2]), "PNG") ? 0 : 1;
}

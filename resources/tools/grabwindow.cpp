// Saves a PNG of the X11 top-level window with the given title, waiting up to 30 seconds for
// it to appear. Used by scripts/screenshot and scripts/guide-screenshots under Xvfb.
//
//     velmor_grab_window "Velmor Takip" out.png
//
// With --keys it types into that window instead, as a user would: each blank-separated key is a
// letter, digit or name (Return, Escape, Tab, Down, Up, Right, Left, F1), with alt+, ctrl+ or
// shift+ before it.
//
//     velmor_grab_window --keys "Velmor Takip" "alt+a"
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
#include <utility>

namespace {

// Reads a window property of the given type, asking for at most 1024 units of 32 bits (up to 4096
// bytes), since xcb counts that length in 4-byte units. It returns an empty array when there is no
// reply or the property holds no value. The reply is malloc'd by xcb and freed here after its
// value is copied.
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

// Interns the atom with only_if_exists set to 0, so the server creates the atom if it is missing.
// It returns XCB_ATOM_NONE only when no reply comes back.
xcb_atom_t atom(xcb_connection_t *c, const char *name)
{
    xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(std::strlen(name)), name), nullptr);
    const xcb_atom_t a = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return a;
}

// Only the root's direct children are searched. A child matches if it is mapped as viewable and
// either its UTF-8 _NET_WM_NAME or its WM_NAME equals the title byte for byte. The first match in
// the order the tree reply lists the children is returned, or XCB_WINDOW_NONE if there is none.
xcb_window_t findWindow(xcb_connection_t *c, xcb_window_t root, const QByteArray &title)
{
    const xcb_atom_t netName = atom(c, "_NET_WM_NAME");
    const xcb_atom_t utf8 = atom(c, "UTF8_STRING");
    xcb_query_tree_reply_t *tree = xcb_query_tree_reply(c, xcb_query_tree(c, root), nullptr);
    if (!tree)
        return XCB_WINDOW_NONE;
    xcb_window_t found = XCB_WINDOW_NONE;
    const xcb_window_t *children = xcb_query_tree_children(tree);
    // The loop ends at the first match. A null attributes reply counts as not viewable, so a
    // window that vanished mid-search is skipped.
    for (int i = 0; i < xcb_query_tree_children_length(tree) && found == XCB_WINDOW_NONE; ++i) {
        xcb_get_window_attributes_reply_t *attrs =
            xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, children[i]), nullptr);
        const bool viewable = attrs && attrs->map_state == XCB_MAP_STATE_VIEWABLE;
        std::free(attrs);
        // The UTF-8 name is tried first; WM_NAME is fetched only when that name does not match.
        if (viewable && (titleOf(c, children[i], netName, utf8) == title || titleOf(c, children[i], XCB_ATOM_WM_NAME, XCB_ATOM_STRING) == title))
            found = children[i];
    }
    std::free(tree);
    return found;
}

// One key to send. symbol is an X keysym, where 0 means nothing was recognised; modifiers is the
// mask placed in the event's state.
struct Key
{
    xcb_keysym_t symbol = 0;
    uint16_t modifiers = 0;
};

// keyText is taken by value and loses modifier prefixes one at a time, in any order. For
// "ctrl+shift+Tab", ctrl sets Control and leaves "shift+Tab", then shift sets Shift and leaves
// "Tab". A repeated prefix just sets the same bit again.
bool parseKey(QByteArray keyText, Key *key)
{
    for (;;) {
        if (keyText.startsWith("alt+"))
            key->modifiers |= XCB_MOD_MASK_1;
        else if (keyText.startsWith("ctrl+"))
            key->modifiers |= XCB_MOD_MASK_CONTROL;
        else if (keyText.startsWith("shift+"))
            key->modifiers |= XCB_MOD_MASK_SHIFT;
        else
            break;
        // Cutting after the first '+' removes exactly the prefix just matched, since none of the
        // prefix words contains a '+'.
        keyText = keyText.mid(keyText.indexOf('+') + 1);
    }
    // Keysyms for the key names the usage text lists.
    static const std::pair<const char *, xcb_keysym_t> named[] = {
        {"Return", 0xff0d}, {"Escape", 0xff1b}, {"Tab", 0xff09}, {"Down", 0xff54}, {"Up", 0xff52},
        {"Right", 0xff53}, {"Left", 0xff51}, {"F1", 0xffbe},
    };
    // Names must match exactly, case included, so "return" is not "Return".
    for (const auto &[name, symbol] : named)
        if (keyText == name)
            key->symbol = symbol;
    // A single ASCII letter or digit becomes the keysym equal to its lowercase Latin-1 code, so
    // "A" and "a" send the same key. Anything longer or not alphanumeric stays unrecognised.
    if (!key->symbol && keyText.size() == 1 && QChar::fromLatin1(keyText[0]).isLetterOrNumber())
        key->symbol = xcb_keysym_t(QChar::fromLatin1(keyText[0]).toLower().unicode());
    // Returning false makes main stop with "unknown key" and status 2.
    return key->symbol != 0;
}

// Searches the server's whole keyboard map for the keysym. The reply lists keysyms_per_keycode
// entries for each keycode from min_keycode upward, so entry i belongs to keycode min_keycode + i
// / keysyms_per_keycode. For example, with 4 per keycode and min_keycode 8, entry 42 gives keycode
// 18. It returns 0 when there is no reply or the keysym is not mapped.
xcb_keycode_t keycodeOf(xcb_connection_t *c, xcb_keysym_t symbol)
{
    const xcb_setup_t *setup = xcb_get_setup(c);
    const int count = setup->max_keycode - setup->min_keycode + 1;
    xcb_get_keyboard_mapping_reply_t *map =
        xcb_get_keyboard_mapping_reply(c, xcb_get_keyboard_mapping(c, setup->min_keycode, uint8_t(count)), nullptr);
    if (!map)
        return 0;
    const xcb_keysym_t *symbols = xcb_get_keyboard_mapping_keysyms(map);
    xcb_keycode_t found = 0;
    // The first keycode found wins, whichever column (shifted or not) lists the symbol.
    for (int i = 0; i < count * map->keysyms_per_keycode && !found; ++i)
        if (symbols[i] == symbol)
            found = xcb_keycode_t(setup->min_keycode + i / map->keysyms_per_keycode);
    std::free(map);
    return found;
}

// Sends the key to the window as the X server would send it from the keyboard; Qt takes the
// modifiers from the event itself.
void sendKey(xcb_connection_t *c, xcb_window_t root, xcb_window_t window, const Key &key)
{
    const xcb_keycode_t code = keycodeOf(c, key.symbol);
    // Sends a press, then a release, with the same keycode and modifier state. Each event's mask
    // matches its type, so it reaches the window through the key events the window selects.
    for (uint8_t type : {uint8_t(XCB_KEY_PRESS), uint8_t(XCB_KEY_RELEASE)}) {
        xcb_key_press_event_t event{};
        event.response_type = type;
        event.detail = code;
        event.time = XCB_CURRENT_TIME;
        event.root = root;
        event.event = window;
        event.child = XCB_WINDOW_NONE;
        event.same_screen = 1;
        event.state = key.modifiers;
        xcb_send_event(c, 1, window, type == XCB_KEY_PRESS ? XCB_EVENT_MASK_KEY_PRESS : XCB_EVENT_MASK_KEY_RELEASE,
                       reinterpret_cast<const char *>(&event));
    }
    // The flush pushes both events to the server before the caller sleeps between keys.
    xcb_flush(c);
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    // With --keys the usage needs four arguments; otherwise it needs three.
    const bool typing = argc > 1 && std::strcmp(argv[1], "--keys") == 0;
    if (argc < 3 || (typing && argc < 4)) {
        std::fprintf(stderr, "usage: velmor_grab_window TITLE OUTPUT.png\n"
                             "       velmor_grab_window --keys TITLE KEYS\n");
        return 2;
    }
    // Skipping the flag puts the title in argv[1] and the keys or the output path in argv[2] in
    // both modes.
    if (typing)
        argv += 1;
    // nativeInterface returns null when Qt runs on a platform other than X11.
    auto *x11 = app.nativeInterface<QNativeInterface::QX11Application>();
    if (!x11) {
        std::fprintf(stderr, "velmor_grab_window: needs an X11 display\n");
        return 1;
    }
    xcb_connection_t *c = x11->connection();
    // Only the first screen's root is searched.
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    const QByteArray title(argv[1]);
    QElapsedTimer waited;
    waited.start();
    xcb_window_t window = XCB_WINDOW_NONE;
    // Polls every 200 ms until the window appears or 30 s have passed, so a program that is still
    // starting up can be caught.
    while ((window = findWindow(c, root, title)) == XCB_WINDOW_NONE && waited.elapsed() < 30000)
        QThread::msleep(200);
    if (window == XCB_WINDOW_NONE) {
        std::fprintf(stderr, "velmor_grab_window: no window titled \"%s\"\n", argv[1]);
        return 1;
    }
    if (typing) {
        // Without a window manager nobody gives the window the keyboard: the tool does, as a
        // click on it would.
        xcb_set_input_focus(c, XCB_INPUT_FOCUS_POINTER_ROOT, window, XCB_CURRENT_TIME);
        xcb_flush(c);
        QThread::msleep(500); // let it take the focus
        // Keys are split on single spaces. Doubled spaces produce empty parts, which are skipped.
        // Waiting 300 ms after each key gives the application time to handle it before the next
        // one.
        for (const QByteArray &keyText : QByteArray(argv[2]).split(' ')) {
            Key key;
            if (keyText.isEmpty())
                continue;
            // An unknown key stops the run with status 2, but only after any earlier keys have
            // already been sent.
            if (!parseKey(keyText, &key)) {
                std::fprintf(stderr, "velmor_grab_window: unknown key \"%s\"\n", keyText.constData());
                return 2;
            }
            sendKey(c, root, window, key);
            QThread::msleep(300);
        }
        return 0;
    }
    // The window is grabbed by its X id through the primary screen. Saving to a path that cannot
    // be written gives status 1.
    QThread::msleep(1500); // let it paint
    const QPixmap picture = QGuiApplication::primaryScreen()->grabWindow(window);
    return picture.save(QString::fromLocal8Bit(argv[2]), "PNG") ? 0 : 1;
}

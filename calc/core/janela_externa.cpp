/*
 * Finds another program's top-level window by the start of its title and moves it to the screen's
 * top left through raw X requests. procura walks the root's children and one level below them, and
 * nome reads each window's title. The window it finds, or the frame that holds it, is moved and
 * stacked above the others, and then the window manager is asked to keep it above. Every X reply
 * is owned by a unique_ptr that frees it with std::free.
 */
#include "calc/core/janela_externa.h"

#include <QGuiApplication>

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>
#include <optional>

namespace tavelo::calc {
namespace {

template <class T>
using Resposta = std::unique_ptr<T, decltype(&std::free)>;

xcb_atom_t atomo(xcb_connection_t* c, const char* nome) {
  Resposta<xcb_intern_atom_reply_t> r(
      xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(strlen(nome)), nome), nullptr), &std::free);
  // A failed request gives XCB_ATOM_NONE, which nome skips as a property.
  return r ? r->atom : XCB_ATOM_NONE;
}

// The window's name: _NET_WM_NAME (UTF-8), else WM_NAME (Latin-1).
QString nome(xcb_connection_t* c, xcb_window_t w, xcb_atom_t netWmName, xcb_atom_t utf8) {
  for (const auto& [prop, tipo] :
       {std::pair{netWmName, utf8}, std::pair{xcb_atom_t(XCB_ATOM_WM_NAME), xcb_atom_t(XCB_ATOM_STRING)}}) {
    if (prop == XCB_ATOM_NONE) continue;
    // The length 1024 is counted in 32-bit units, so at most 4096 bytes of the title are read.
    Resposta<xcb_get_property_reply_t> r(
        xcb_get_property_reply(c, xcb_get_property(c, 0, w, prop, XCB_GET_PROPERTY_TYPE_ANY, 0, 1024),
                               nullptr),
        &std::free);
    if (!r || xcb_get_property_value_length(r.get()) <= 0) continue;
    const auto* dados = static_cast<const char*>(xcb_get_property_value(r.get()));
    const int n = xcb_get_property_value_length(r.get());
    return r->type == utf8 ? QString::fromUtf8(dados, n) : QString::fromLatin1(dados, n);
  }
  return QString();
}

// A window under the root (a window manager puts the program's own window one
// level down, inside its frame) whose name starts with the prefix.
std::optional<xcb_window_t> procura(xcb_connection_t* c, xcb_window_t raiz, const QString& prefixo) {
  const xcb_atom_t netWmName = atomo(c, "_NET_WM_NAME");
  const xcb_atom_t utf8 = atomo(c, "UTF8_STRING");
  Resposta<xcb_query_tree_reply_t> arvore(xcb_query_tree_reply(c, xcb_query_tree(c, raiz), nullptr),
                                          &std::free);
  if (!arvore) return std::nullopt;
  const xcb_window_t* filhos = xcb_query_tree_children(arvore.get());
  // X lists children from bottom to top, so walking backwards tries the topmost window first.
  for (int i = xcb_query_tree_children_length(arvore.get()) - 1; i >= 0; --i) {
    if (nome(c, filhos[i], netWmName, utf8).startsWith(prefixo)) return filhos[i];
    Resposta<xcb_query_tree_reply_t> dentro(xcb_query_tree_reply(c, xcb_query_tree(c, filhos[i]), nullptr),
                                            &std::free);
    if (!dentro) continue;
    const xcb_window_t* netos = xcb_query_tree_children(dentro.get());
    for (int k = 0; k < xcb_query_tree_children_length(dentro.get()); ++k)
      if (nome(c, netos[k], netWmName, utf8).startsWith(prefixo)) return filhos[i];
  }
  return std::nullopt;
}

}  // namespace

bool colocaJanelaExterna(xcb_connection_t* c, quint32 raiz, const QString& prefixo) {
  if (!c || prefixo.isEmpty()) return false;
  const std::optional<xcb_window_t> w = procura(c, raiz, prefixo);
  if (!w) return false;
  // Top left, at the top of the z-order, size unchanged.
  const uint32_t valores[] = {0, 0, XCB_STACK_MODE_ABOVE};
  xcb_configure_window(c, *w, XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y | XCB_CONFIG_WINDOW_STACK_MODE,
                       valores);
  // Kept above the others: the window manager's "above" state (without one, nothing keeps it there).
  xcb_client_message_event_t ev{};
  ev.response_type = XCB_CLIENT_MESSAGE;
  ev.format = 32;
  ev.window = *w;
  ev.type = atomo(c, "_NET_WM_STATE");
  ev.data.data32[0] = 1;  // add
  ev.data.data32[1] = atomo(c, "_NET_WM_STATE_ABOVE");
  ev.data.data32[3] = 1;  // a normal program
  xcb_send_event(c, 0, raiz, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                 reinterpret_cast<const char*>(&ev));
  xcb_flush(c);
  return true;
}

bool colocaJanelaExterna(const QString& prefixo) {
  // Outside X11, as on Wayland, there is no X11 native interface and nothing is done.
  auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  if (!x11 || !x11->connection()) return false;
  xcb_connection_t* c = x11->connection();
  // The connection's first screen gives the root used both for the search and for the state
  // message.
  const xcb_screen_t* tela = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
  return tela && colocaJanelaExterna(c, tela->root, prefixo);
}

}  // namespace tavelo::calc

// The outside comics program's window placed on a virtual X display: another
// client's window named "Bespia - ..." is moved to the top left and raised
// above a window shown after it; without such a window nothing is moved.
#include <xcb/xcb.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "calc/core/janela_externa.h"
#include "support/require.h"
#include "support/virtual_display.h"

namespace tavelo::calc {
namespace {

// A client of the display with one window: where it is and whether it is on top.
class Cliente {
 public:
  Cliente(const QString& display, const char* nome, int x, int y) {
    c_ = xcb_connect(display.toUtf8().constData(), nullptr);
    tela_ = xcb_setup_roots_iterator(xcb_get_setup(c_)).data;
    w_ = xcb_generate_id(c_);
    xcb_create_window(c_, XCB_COPY_FROM_PARENT, w_, tela_->root, int16_t(x), int16_t(y), 200, 100, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, tela_->root_visual, 0, nullptr);
    xcb_change_property(c_, XCB_PROP_MODE_REPLACE, w_, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8,
                        uint32_t(std::strlen(nome)), nome);
    xcb_map_window(c_, w_);
    std::free(xcb_get_input_focus_reply(c_, xcb_get_input_focus(c_), nullptr));  // all of it done
  }
  ~Cliente() { xcb_disconnect(c_); }
  xcb_connection_t* conexao() const { return c_; }
  quint32 raiz() const { return tela_->root; }
  QPoint lugar() const {
    xcb_get_geometry_reply_t* g = xcb_get_geometry_reply(c_, xcb_get_geometry(c_, w_), nullptr);
    const QPoint p = g ? QPoint(g->x, g->y) : QPoint(-1, -1);
    std::free(g);
    return p;
  }
  bool noTopo() const {
    xcb_query_tree_reply_t* t = xcb_query_tree_reply(c_, xcb_query_tree(c_, tela_->root), nullptr);
    const int n = t ? xcb_query_tree_children_length(t) : 0;
    const bool topo = n > 0 && xcb_query_tree_children(t)[n - 1] == w_;
    std::free(t);
    return topo;
  }

 private:
  xcb_connection_t* c_;
  const xcb_screen_t* tela_;
  xcb_window_t w_;
};

TEST(JanelaExterna, TheComicsWindowGoesToTheTopLeftAboveTheOthers) {
  if (!test::requireOrSkip({"Xvfb"})) return;
  test::VirtualDisplay x;
  ASSERT_FALSE(x.display().isEmpty());
  Cliente gibi(x.display(), "Bespia - Gibi da turma", 300, 200);
  Cliente outra(x.display(), "Outra janela", 100, 100);
  ASSERT_EQ(gibi.lugar(), QPoint(300, 200));
  ASSERT_TRUE(outra.noTopo());

  Cliente calculadora(x.display(), "Calculadora - Tavelo", 50, 50);
  EXPECT_FALSE(colocaJanelaExterna(calculadora.conexao(), calculadora.raiz(), QStringLiteral("Bespia -x")));
  EXPECT_EQ(gibi.lugar(), QPoint(300, 200));
  EXPECT_TRUE(colocaJanelaExterna(calculadora.conexao(), calculadora.raiz(), QStringLiteral("Bespia -")));
  // The move is done once a round trip on the same connection has come back.
  std::free(
      xcb_get_input_focus_reply(calculadora.conexao(), xcb_get_input_focus(calculadora.conexao()), nullptr));
  EXPECT_EQ(gibi.lugar(), QPoint(0, 0));
  EXPECT_TRUE(gibi.noTopo());
}

TEST(JanelaExterna, OffAnXDisplayNothingIsDone) {
  // The tests run on the offscreen platform: no window system to ask.
  EXPECT_FALSE(colocaJanelaExterna(QStringLiteral("Bespia -")));
}

}  // namespace
}  // namespace tavelo::calc

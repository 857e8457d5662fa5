// What a form can reach through the contract, held at compile time: the
// lesson read only in play, no panel widgets, no authoring calls, and the
// service host's state seen through a view that sets nothing.
#include <type_traits>
#include <utility>

#include <gtest/gtest.h>

#include "player/core/activity_contract.h"
#include "player/core/authoring_contract.h"

namespace tavelo::player {
namespace {

template <class H>
concept SetsHostState = requires(H& h) {
  h.setN_Pecas(qint16{1});
}
|| requires(H& h) { h.setDir_Som(QString()); }
|| requires(H& h) { h.setTocando(true); }
|| requires(H& h) { h.setOcupado(true); }
|| requires(H& h) { h.setTem_Video(true); }
|| requires(H& h) { h.aula(); }
|| requires(H& h) { h.Interrompe_Aula(); };
// The check sees the setters where they are, and none on the view.
static_assert(SetsHostState<ServiceHost>);
static_assert(!SetsHostState<ServiceHostView>);
static_assert(std::is_same_v<decltype(std::declval<PlayerServices&>().ambiente()), const ServiceHostView&>);

template <class C>
concept HandsOutPanelWidgets = requires(C& c) {
  c.S_SubModo();
}
|| requires(C& c) { c.L_SubModo(); }
|| requires(C& c) { c.P_Rec2(); };
static_assert(!HandsOutPanelWidgets<ActivityContract>);

static_assert(std::is_same_v<decltype(std::declval<ActivityContract&>().Aula()), const lesson::Aula&>);
static_assert(std::is_same_v<decltype(std::declval<AuthoringContract&>().authoringLesson()), lesson::Aula&>);

// Editing the lesson, setting its activity or mode and sending it to the hub
// belong to the authoring screens: a play form's contract has none of them,
// nor the calls no form makes.
template <class C>
concept ReachesAuthoring = requires(C& c) {
  c.authoringLesson();
}
|| requires(C& c) { c.setAtividade(qint16{1}); }
|| requires(C& c) { c.setModo(qint16{1}); }
|| requires(C& c) { c.sendEditedLesson(QString()); }
|| requires(C& c) { c.showSecondRewardRow(); };
static_assert(ReachesAuthoring<AuthoringContract>);
static_assert(!ReachesAuthoring<ActivityContract>);

template <class C>
concept ReachesUnusedCalls = requires(C& c) {
  c.Interrompe_Aula();
}
|| requires(C& c) { c.Opcao_Figura(); };
static_assert(!ReachesUnusedCalls<ActivityContract>);
static_assert(!ReachesUnusedCalls<AuthoringContract>);

}  // namespace
}  // namespace tavelo::player

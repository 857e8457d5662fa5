// The installer's folders as texts: where the disc's folder and list are
// looked for beside the installer, a root joined without a doubled separator.
#include <gtest/gtest.h>

#include "setup/core/setup_core.h"
#include "tests/common/util/scoped_env.h"
#include "tests/setup/setup_fixture.h"

namespace tavelo::setup {
namespace {

using test::ScopedEnv;

// One case: the TAVELO_SETUP_DIR value, the folder Pasta_App should give and the origin folder
// expected below it.
struct CasoPasta {
  const char* app;
  const char* pastaApp;
  const char* origem;
};

class SetupFolders : public ::testing::TestWithParam<CasoPasta> {};

// The system folder is fixed, so every case expects the same Pasta_Destino, and the list is always
// the origin plus "\\LstArqs.cfg".
TEST_P(SetupFolders, JoinTheAppFolder) {
  ScopedEnv app("TAVELO_SETUP_DIR", GetParam().app);
  ScopedEnv sistema("TAVELO_SYSDIR", "/dados/sistema");
  const SetupCore m;
  EXPECT_EQ(m.Pasta_App(), GetParam().pastaApp);
  EXPECT_EQ(m.Pasta_Origem(), GetParam().origem);
  EXPECT_EQ(m.Lista_Figuras(), QString(GetParam().origem) + "\\LstArqs.cfg");
  EXPECT_EQ(m.Pasta_Destino(), "/dados/sistema\\Tavelo2001");
}

// Trailing separators are dropped, "/media/disco//" giving "/media/disco", but a root such as "/"
// or "D:\\" keeps its own, so joining gives "/Lunetra\\Tavelo2001" with no doubled separator.
INSTANTIATE_TEST_SUITE_P(
    Setup, SetupFolders,
    ::testing::Values(CasoPasta{"/media/disco", "/media/disco", "/media/disco\\Lunetra\\Tavelo2001"},
                      CasoPasta{"/media/disco//", "/media/disco", "/media/disco\\Lunetra\\Tavelo2001"},
                      CasoPasta{"/", "/", "/Lunetra\\Tavelo2001"},
                      CasoPasta{"D:\\", "D:\\", "D:\\Lunetra\\Tavelo2001"},
                      CasoPasta{"D:\\instala\\", "D:\\instala", "D:\\instala\\Lunetra\\Tavelo2001"}));

// The text is cut at its first zero character; text without one, and empty text, come back
// unchanged.
TEST(Setup, CortaNulo) {
  EXPECT_EQ(Corta_Nulo(QStringLiteral("/media/cd/") + QChar(0) + "resto"), "/media/cd/");
  EXPECT_EQ(Corta_Nulo("/media/cd/"), "/media/cd/");
  EXPECT_EQ(Corta_Nulo(""), "");
}

}  // namespace
}  // namespace tavelo::setup

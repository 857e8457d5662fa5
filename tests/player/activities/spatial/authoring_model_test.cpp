// The authoring frame without its widgets: the mode list's entries and the
// modes rebuilt from them, and the picker's clipboard answers.
#include <gtest/gtest.h>

#include "player/activities/spatial/authoring/modos_montagem.h"
#include "player/activities/spatial/authoring/resposta_seletor.h"

namespace tavelo::player {
namespace {

// Builds a mode of activity 1 from a number and the text, figure and sound flags.
lesson::ModoAula modo(int numero, bool t, bool f, bool s) {
  lesson::ModoAula m;
  m.CodAtividade = 1;
  m.CodModo = static_cast<std::int16_t>(numero);
  m.ComTexto = t;
  m.ComFigura = f;
  m.ComSom = s;
  return m;
}

// Each entry is the mode number, a dash, then T, F and S for the flags that are set. A mode with
// no flags shows only its number, as in the third entry.
TEST(AuthoringModes, EntriesOfTheLessonsModes) {
  lesson::OneBasedArray<lesson::ModoAula> modos(4);
  modos(1) = modo(1, true, true, true);
  modos(2) = modo(2, false, false, true);
  modos(3) = modo(2, false, false, false);
  modos(4) = modo(1, true, false, true);
  EXPECT_EQ(ModosMontagem::entradas(modos), QStringList({"1-TFS", "2-S", "2", "1-TS"}));
  EXPECT_TRUE(ModosMontagem::entradas({}).isEmpty());
  // A newly typed entry keeps the dash even with no flags, so "2-" and "2" are both valid forms.
  EXPECT_EQ(ModosMontagem::entradaNova("2", false, false, false), "2-");
  EXPECT_EQ(ModosMontagem::entradaNova("1", true, false, true), "1-TS");
  // A list holding only an empty entry is replaced by the new one; any other list gets the entry
  // appended.
  EXPECT_EQ(ModosMontagem::adiciona({""}, "2-"), QStringList({"2-"}));
  EXPECT_EQ(ModosMontagem::adiciona({"1"}, "2-F"), QStringList({"1", "2-F"}));
}

TEST(AuthoringModes, RebuildingTheModesFromTheList) {
  // An empty list yields no modes at all rather than an empty array.
  EXPECT_FALSE(ModosMontagem::Acerta_SubModo({}, "1"));
  // The second argument becomes every mode's activity code, 3 here. "2-" reads as mode 2 with no
  // flags and no option text.
  const auto modos = ModosMontagem::Acerta_SubModo({"1-TFS", "2-", "2-S"}, "3");
  ASSERT_TRUE(modos);
  ASSERT_EQ(modos->ubound(), 3);
  lesson::ModoAula esperado = modo(1, true, true, true);
  esperado.CodAtividade = 3;
  EXPECT_EQ((*modos)(1), esperado);
  esperado = modo(2, false, false, false);
  esperado.CodAtividade = 3;
  EXPECT_EQ((*modos)(2), esperado);
  EXPECT_TRUE((*modos)(3).ComSom);
  EXPECT_FALSE((*modos)(3).ComTexto);
  EXPECT_TRUE((*modos)(3).Opcao.isEmpty());
  // What the list shows reads back to the same entries.
  EXPECT_EQ(ModosMontagem::entradas(*modos), QStringList({"1-TFS", "2", "2-S"}));
}

// The clipboard holds a path, a tab and a code. The name is the file name without its extension,
// with its case kept, and either slash separates folders. A missing or non-numeric code gives 0.
TEST(PickerAnswers, TheSteeringGamesReading) {
  struct Case {
    const char* clipboard;
    bool figura;  // read as a figure (RetClip), else as a sound (RetWav)
    bool aceita;
    const char* nome;
    int codigo;
  };
  const Case cases[] = {
      {"C:\\Figs\\B\\bola.gif\t12", true, true, "bola", 12},
      {"/home/ana/figs/Casa.GIF\t9014", true, true, "Casa", 9014},
      {"C:\\my.dir\\sol.gif\t3", true, true, "sol", 3},
      {"bola.gif", true, true, "bola", 0},
      {"C:\\Sons\\bola.wav\t7", true, false, "", 0},  // a sound offered to a figure field
      {"C:\\Sons\\bola.wav\t7", false, true, "bola", 7},
      {"bola.gif\tabc", true, true, "bola", 0},
      {"", true, false, "", 0},
      {"garbage", false, false, "", 0},
      {"\\.gif\t4", true, false, "", 0},  // no name at all
  };
  for (const Case& c : cases) {
    const auto r =
        c.figura ? RetClip(QString::fromUtf8(c.clipboard)) : RetWav(QString::fromUtf8(c.clipboard));
    ASSERT_EQ(r.has_value(), c.aceita) << c.clipboard;
    if (r) {
      EXPECT_EQ(r->nome, c.nome) << c.clipboard;
      EXPECT_EQ(r->codigo, c.codigo) << c.clipboard;
    }
  }
}

// The extension must match the asked type whatever its case, and only the text before the tab is
// read as the path.
TEST(PickerAnswers, ThePathsReading) {
  struct Case {
    const char* clipboard;
    TipoMidia tipo;
    const char* nome;  // "" refused
    int codigo;
  };
  const Case cases[] = {
      {"C:\\Figs\\B\\bola.gif\t12", TipoMidia::Figura, "bola", 12},
      {"C:\\Sons\\F\\flor.WAV\t5", TipoMidia::Som, "flor", 5},
      {"C:\\Sons\\F\\flor.WAV\t5", TipoMidia::Figura, "", 0},
      {"casa.gif.bak\t1", TipoMidia::Figura, "", 0},
      {"C:\\a.b\\casa\t1", TipoMidia::Figura, "", 0},  // the folder's dot is no extension
      {"x\tC:\\bola.gif", TipoMidia::Figura, "", 0},   // only the part before the tab counts
      {"", TipoMidia::Som, "", 0},
  };
  for (const Case& c : cases) {
    const QString texto = QString::fromUtf8(c.clipboard);
    const auto r = InsereFigSom(texto, c.tipo);
    EXPECT_EQ(r.has_value(), *c.nome != 0) << c.clipboard;
    if (r) {
      EXPECT_EQ(r->nome, c.nome);
      EXPECT_EQ(r->codigo, c.codigo);
    }
  }
  // AnalisaClipboard returns the name alone, or an empty string when the text has no extension.
  EXPECT_EQ(AnalisaClipboard("C:\\x\\bola.gif", TipoMidia::Figura), "bola");
  EXPECT_EQ(AnalisaClipboard("bola", TipoMidia::Figura), "");
  EXPECT_EQ(figuraInvalidaPercurso(), "Figura não Selecionda ou Inválida!");
  EXPECT_EQ(somInvalidoPercurso(), "Som não Seleciondo ou Inválido!");
}

}  // namespace
}  // namespace tavelo::player

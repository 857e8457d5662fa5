#pragma once
// The memory family's rules, apart from its form: the lesson's options, which
// pieces come back at each start, the list that carries the models from load
// to load, the places' layout, what each variant and mode shows and hides, the
// typed answer with its "*" wildcards, and the judging of a click or a typed
// answer in each of the nine variants.
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <functional>

#include "common/lesson/estr_peca.h"

namespace tavelo::player {

class RegrasMemoria {
 public:
  // Places below the model.
  static constexpr int kLugares = 5;

  // Option records 1 to 4 of the lesson.
  struct Opcoes {
    int tempoExposicao = 0;  // seconds before the mode hides something
    QString marcaAchado;     // "S" hides a found place, "C" colours it (variant 6)
    bool videoDoModelo = false;
    bool respostaLarga = false;  // the answer box spans the width, no model area
    bool operator==(const Opcoes&) const = default;
  };
  static Opcoes leOpcoes(const QString& texto1, const QString& texto2, const QString& texto3,
                         const QString& texto4);

  // Variants whose models come one by one from the list of models.
  static bool usaLista(int atividade);
  // Whether the start copies the pieces back from the lesson as it came: in
  // the listed variants only while the table was not cut at an earlier start.
  static bool restaura(int atividade, int itensIniciais, int itensAtuais);

  // Variant 6: item 1 is the model and the others are the places. The start
  // shuffles items 2 on and exchanges item 1 with item `trocaCom`, which then
  // holds the model; the places are items 1 to nPecas (at most five: items
  // beyond the sixth have no place and are left out).
  struct Variante6 {
    bool aceita = false;  // a lesson of fewer than 2 items has no place
    int trocaCom = 0;
    int nPecas = 0;
    int itemAlvo = 0;
  };
  static Variante6 variante6(int nPecas);
  // Variant 6 with more items than places: the exchanges (a place, an item
  // beyond the places) that bring the model's equals in part `subModo` into
  // the places kept, as many as fit, each into a place drawn among those that
  // hold none (sorteia(n): 1 to n), so that the places hold what the lesson
  // asks the pupil to find and each place is as likely as another. `pecas` is
  // the table as shuffled, its model at v.itemAlvo; nPecas its items.
  static QList<QPair<int, int>> iguaisNosLugares(const lesson::PieceTable& pecas, int nPecas,
                                                 const Variante6& v, int subModo,
                                                 const std::function<int(int)>& sorteia);

  // What the list of models holds, from the first item's fields: 1 sound file
  // names of part 1, 2 figure names of part 1, 3 figure names of part 2, 4 texts
  // of part 1, 5 texts of part 2.
  static int tipoLista(const QString& som1, const QString& figura1, const QString& figura2,
                       const QString& texto1);
  // The names, each followed by ";".
  static QString montaLista(const QStringList& nomes);
  // Takes the first name off the list.
  static QString tiraModelo(QString& lista);
  // The first item (from 1) whose field (campos[i - 1]) is the name, after both
  // are cut before their first "." and letters compared in either case; 0 when
  // none. The name is left cut.
  static int PosicaoVetor(QString& nome, const QStringList& campos);

  // The left edge (twips) of place `lugar` when the lesson has nPecas of them:
  // fewer than five are spread between the first and the fifth place.
  static double esquerdaDoLugar(int lugar, int nPecas);

  // What the screen shows by variant.
  struct Tela {
    bool okLimpa = false;        // the typed answer's buttons
    bool escondeModelo = false;  // the model area hidden
    int limitaSubModo = 0;       // the panel's sub-mode limit (0: untouched)
    bool subModoMinimo = false;  // a sub-mode 0 becomes 1
  };
  static Tela tela(int atividade);

  // How the model is presented.
  enum class Modelo { Nenhum, ComTexto, SemTexto };
  static Modelo modelo(int atividade);
  // Whether the places show their texts only (no figures).
  static bool lugaresSoTexto(int atividade) { return atividade == 7; }
  // The part the places show.
  static int parteDosLugares(int modo) { return modo == 2 ? 2 : 1; }

  // What the mode hides once the exposure time has passed.
  enum class Esconde { Nada, TextoDoModelo, Modelo, FigurasDosLugares, NumerosDosLugares, AreaDoModelo };
  static Esconde esconde(int modo);
  // Whether the mode waits the exposure time first (the model area goes at once).
  static bool espera(Esconde e) { return e != Esconde::Nada && e != Esconde::AreaDoModelo; }

  // A typed answer against the model's text, both compared in capitals: without
  // "*" the answer must hold the text; with "*" the text before the first star
  // must begin the answer, the one after the last star end it, and the pieces
  // between stars occur in it in turn (an empty piece needs one more character).
  static bool Confere_Digitado(const QString& modelo, const QString& resposta);
  // A model text holding "**" leaves the final word to the operator.
  static bool pedeOperador(const QString& modelo) { return modelo.contains(QLatin1String("**")); }

  enum class Resposta {
    Nada,  // the variant does not judge
    Erro,
    Acerto,        // right, the form stays
    ProximoPasso,  // right, the next model
    Operador,      // right as typed; the operator decides
    JaAchado,      // a place found before: a beep
    Explora,       // variant 5: the place is presented, nothing is recorded
  };
  struct Julgamento {
    Resposta resposta = Resposta::Nada;
    bool somDaParte2 = false;  // the clicked item's part 2 sound plays first (with "S")
    bool desabilita = false;   // every picture and text box stops reacting
    int parteDoSom = 0;        // variant 5: the part whose sound plays (0: present the item)
    bool operator==(const Julgamento&) const = default;
  };
  // Judges place `index` (1 to 5; 0 the typed answer) against the model item.
  // `digitado` is the typed text (variant 2), `achado` whether the place was
  // found before (variant 6).
  static Julgamento julga(int atividade, int index, int itemAlvo, int subModo,
                          const lesson::PieceTable& pecas, const QString& digitado, bool achado);
  // Whether a click on place `index` would be a right answer (the variants
  // that judge clicks: 1, 3, 4, 6, 7, 8 and 9; the typed answer of 2 and the
  // exploring of 5 are no click answers).
  static bool lugarCerto(int atividade, int index, int itemAlvo, int subModo,
                         const lesson::PieceTable& pecas);
  // Whether the variant's answers are clicks on the places.
  static bool julgaCliques(int atividade) {
    return atividade == 1 || atividade == 3 || atividade == 4 || atividade == 6 || atividade == 7 ||
           atividade == 8 || atividade == 9;
  }
  // The extra result of a judgement: the clicked item's text, "" for the typed answer.
  static QString resultadoExtra(int index, const lesson::PieceTable& pecas);
};

}  // namespace tavelo::player

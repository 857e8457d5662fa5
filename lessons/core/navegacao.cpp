// Walking the lesson tree: choosing an item, the breadcrumb, home, one level
// back, and the keys of the main window.
#include <QStringList>

#include "common/config/tavelo_ruvo.h"
#include "common/transport/cod_mensagem.h"
#include "common/util/msgbox.h"
#include "lessons/core/historico.h"
#include "lessons/core/janelas.h"
#include "lessons/core/lessons_core.h"
#include "lessons/core/linhas.h"
#include "lessons/core/niveis.h"
#include "lessons/core/numeros.h"

namespace tavelo::lessons {
namespace {

// The request text for the next level: the first quantos path ids joined by ";". For example, ids
// {3, 7, …} with quantos 2 give "3;7".
QString junta(const std::array<qint32, 7>& ids, int quantos) {
  QStringList partes;
  for (int i = 0; i < quantos; ++i) partes << QString::number(ids[i]);
  return partes.join(QLatin1Char(';'));
}

}  // namespace

// Stores the chosen item's id at the current level's path slot, then asks for the next level's
// list with the path so far. At the script level it starts the script instead. Indice -1 keeps the
// stored ids, so it asks again for the list after the current level.
void LessonsCore::SelecionaItem(int indice) {
  const QString& nivel = estado_.nivelAtual;
  auto& ids = estado_.caminho;
  // The id of item indice (its tag's leading number); an index outside the
  // list keeps the id that was there.
  auto idDoBotao = [&](Caminho c) {
    if (indice >= 0 && indice < tela_.botoes.size()) ids[c] = numeroInicial(tela_.botoes[indice].codigo);
  };
  if (nivel == kNivelDisc) {
    idDoBotao(kDisciplina);
    pedeLista(MSG_LISTA_PROJETOS, junta(ids, 1));
  } else if (nivel == QLatin1String("Proj")) {
    idDoBotao(kProjeto);
    pedeLista(MSG_LISTA_TOPICOS, junta(ids, 2));
  } else if (nivel == QLatin1String("Top")) {
    idDoBotao(kTopico);
    pedeLista(MSG_LISTA_TEMAS, junta(ids, 3));
  } else if (nivel == QLatin1String("Tema")) {
    idDoBotao(kTema);
    pedeLista(MSG_LISTA_NIVEIS, junta(ids, 4));
  } else if (nivel == kNivelNivel) {
    // At the level list the choice is an option button (1 to 8, read from dif[indice-1]), not an
    // item button.
    if (indice >= 1 && indice <= 8) ids[kOpcaoNivel] = numeroInicial(tela_.dif[indice - 1].tag);
    pedeLista(MSG_LISTA_DISC_ROTEIRO, junta(ids, 5));
  } else if (nivel == kNivelDisciplina) {
    idDoBotao(kSegundaDisciplina);
    pedeLista(MSG_LISTA_ROTEIROS, junta(ids, 6));
  } else if (nivel == kNivelRot) {
    idDoBotao(kRoteiro);
    executaRoteiro(ids[kRoteiro]);
  }
}

// The hourglass spans the breadcrumb update. The main picture returns only after SelecionaItem,
// whose reply may already have been handled inside the send.
void LessonsCore::Botao_Click(int indice) {
  tela_.picMainVisivel = false;
  tela_.ampulheta = true;
  notificaRotulos();
  som_.ParaSom();
  const bool naLista = indice >= 0 && indice < tela_.botoes.size();
  // The level and script lists add no breadcrumb entry. The entry's level number comes from the
  // list's tipoTag.
  if (estado_.nivelAtual != kNivelNivel && estado_.nivelAtual != kNivelRot && naLista) {
    IncluiSequencia(QString::number(numeroInicial(tela_.tipoTag)), tela_.botoes[indice].nome, QString(),
                    tela_.botoes[indice].som, indice);
  }
  // A chosen script's picture and name are kept and passed to the teacher's windows.
  if (estado_.nivelAtual == kNivelRot && naLista) {
    estado_.ultimoRoteiroFigura = tela_.botoes[indice].figura;
    estado_.ultimoRoteiroNome = tela_.botoes[indice].nome;
    if (janelas_) janelas_->ultimoRoteiro(estado_.ultimoRoteiroFigura, estado_.ultimoRoteiroNome);
  }
  tela_.ampulheta = false;
  notificaRotulos();
  SelecionaItem(indice);
  tela_.picMainVisivel = true;
  notificaRotulos();
}

// Fills breadcrumb slot n = nivel minus 1 and makes its level current. For example, nivel "3"
// fills seq[2], titled "Tópico", and sets nivelAtual to "Top". Levels outside the slots change
// nothing.
void LessonsCore::IncluiSequencia(const QString& nivel, const QString& nome, const QString& figura,
                                  const QString& somArquivo, int indice) {
  const int n = numeroInicial(nivel) - 1;
  if (n < 0 || n >= static_cast<int>(tela_.seq.size())) return;
  hover_.limpa();
  SlotSequencia& s = tela_.seq[n];
  s.som = somArquivo;
  s.tag = nivel + QLatin1Char('|') +
          (figura.isEmpty() ? campo(estado_.listaFiguras, indice + 1, QStringLiteral(";")) : figura);
  // An item of the list shows its button's picture; an entry made from a
  // reply line loads the file it names.
  s.figura = indice >= 0 && indice < tela_.botoes.size() ? tela_.botoes[indice].figura : figura;
  s.nome = nome;
  s.visivel = true;
  s.titulo = campoTabela(kNomesNiveis, n + 1);
  estado_.nivelAtual = campoTabela(kCodigosNiveis, n + 1);
  notificaSequencia(n);
}

// Hides the slots from primeiro to the end and clears their pictures. The tags are left, which
// Seq_Click relies on.
void LessonsCore::LimpaSequencia(int primeiro) {
  for (int k = std::max(0, primeiro); k < static_cast<int>(tela_.seq.size()); ++k) {
    SlotSequencia& s = tela_.seq[k];
    s.visivel = false;
    s.figura.clear();
    notificaSequencia(k);
  }
}

void LessonsCore::enviaCurso() { canal_.envia(MSG_SELECIONA_ROTEIROS, estado_.curso); }

// Home: clears the breadcrumb, the options and the buttons, then asks for the discipline list.
// While the manual window is shown, the selection is the game in field 7 of its chosen line. With
// no line chosen, a box is shown and nothing is asked.
void LessonsCore::Image1_Click() {
  LimpaSequencia(0);
  som_.ParaSom();
  LimpaOpcoes();
  OcultaBotoes(0);
  estado_.nivelAtual = kNivelDisc;
  tela_.tit.clear();
  tela_.tipo = campoTabela(kTitulosListas, 1);
  tela_.tipoTag = QStringLiteral("1");
  notificaRotulos();
  if (janelas_ && janelas_->manualVisivel()) {
    const QString linha = janelas_->jogoSelecionado();
    if (linha.isEmpty()) {
      MsgBox(QStringLiteral("Selecione um Jogo"), vbInformation, QStringLiteral("Manuais"));
      return;
    }
    estado_.arvoreDoManual = true;
    canal_.envia(MSG_SELECIONA_ROTEIROS,
                 QStringLiteral("JOGO = ") + QString::number(numeroInicial(campo(linha, 7, kTab))) + kTab +
                     QStringLiteral("Manu BOTAO"),
                 CaptionPrefixo);
  } else {
    enviaCurso();
  }
  pedeLista(MSG_LISTA_DISCIPLINAS, estado_.filtro);
}

// One level back: level p goes to level p-2 and asks for list p-1 again. For example, at "Top" (3)
// it sets "Disc" and asks for the projects, keeping the Disciplina entry. Positions 0 and 1 do
// nothing more.
void LessonsCore::Image2_Click() {
  LimpaOpcoes();
  som_.ParaSom();
  const int p = posicaoNivel(estado_.nivelAtual);
  if (p > 2) {
    estado_.nivelAtual = campoTabela(kCodigosNiveis, p - 2);
    LimpaSequencia(p - 2);
    SelecionaItem(-1);
  } else if (p == 2) {
    Image1_Click();
  }
}

void LessonsCore::Seq_Click(int indice) {
  if (indice < 0 || indice >= static_cast<int>(tela_.seq.size())) return;
  som_.ParaSom();
  LimpaOpcoes();
  LimpaSequencia(indice);
  if (!janelas_ || !janelas_->manualVisivel()) enviaCurso();
  // The tag is still readable here, because LimpaSequencia leaves it. For example, "4|…" sets
  // "Top" and asks for the themes with three ids.
  const int nivel = numeroInicial(tela_.seq[indice].tag);
  hover_.limpa();
  if (nivel == 1) {
    Image1_Click();
  } else if (nivel > 1) {
    estado_.nivelAtual = campoTabela(kCodigosNiveis, nivel - 1);
    SelecionaItem(-1);
  }
}

// Stores the line's ids in path order, then adds each entry as level k+1 with indice -1, so each
// entry takes its picture from the line.
void LessonsCore::mostraCaminho(const QString& linha) {
  LimpaSequencia(0);
  som_.ParaSom();
  LimpaOpcoes();
  const auto entradas = caminhoDaLinha(linha);
  constexpr std::array<Caminho, 6> kIds{kDisciplina, kProjeto,    kTopico,
                                        kTema,       kOpcaoNivel, kSegundaDisciplina};
  for (size_t k = 0; k < entradas.size(); ++k) estado_.caminho[kIds[k]] = entradas[k].id;
  // Each entry loads the picture its line names; the last leaves the level at
  // the script's own discipline.
  for (size_t k = 0; k < entradas.size(); ++k)
    IncluiSequencia(QString::number(k + 1), entradas[k].nome, entradas[k].figura, entradas[k].som, -1);
}

void LessonsCore::escolheLinhaHistorico(const QString& linha) {
  mostraCaminho(linha);
  // With the six ids stored, this asks for the scripts under the path (MSG_LISTA_ROTEIROS).
  estado_.nivelAtual = kNivelDisciplina;
  SelecionaItem(-1);
}

void LessonsCore::escolheLinhaBloco(const QString& linha) {
  mostraCaminho(linha);
  // Asks for the lessons of the script named in field 6 of the line.
  pedeLista(MSG_AULAS_ROTEIRO, campo(linha, 6, kTab));
}

void LessonsCore::Texto2_Click(int indice) {
  som_.ParaSom();
  Seq_Click(indice);
}

void LessonsCore::Form_KeyDown(int tecla) {
  if (tecla == 112) {
    som_.ParaSom();
    // The help sound follows the level's position. For example, "Top" (3) plays "Help2". Without a
    // configuration, F1 only stops the sound.
    const int n = posicaoNivel(estado_.nivelAtual) - 1;
    if (cfg_) som_.TocaSom(cfg_->N_Som(QStringLiteral("Help") + QString::number(n)));
  } else if (tecla == 27) {
    som_.ParaSom();
  }
}

}  // namespace tavelo::lessons

/*
 * Implements the memory family's rules as functions of their arguments and the piece table,
 * keeping nothing between calls. The model list is a plain string of names, each ended by ";":
 * montaLista builds it, tiraModelo takes one name per load, and PosicaoVetor maps a taken name
 * back to an item number. julga dispatches on the variant. lugarCerto reuses julga with an empty
 * typed text and no earlier find to tell whether a place would be right.
 */
#include "player/activities/memory/regras_memoria.h"

#include <algorithm>

#include "common/util/text_routines.h"
#include "player/core/activity_contract.h"

namespace tavelo::player {
namespace {

// Two items are the same in a part by their values when either has one,
// else by their texts in capitals.
bool iguais(const lesson::PieceTable& pecas, int a, int b, int parte) {
  // A value of 0 counts as no value, so only when both are 0 are the texts compared; values 3 and
  // 0 differ without looking at the texts.
  const qint16 va = Valor_Peca(pecas, a, parte);
  const qint16 vb = Valor_Peca(pecas, b, parte);
  if (va != 0 || vb != 0) return va == vb;
  return Texto_Peca(pecas, a, parte).toUpper() == Texto_Peca(pecas, b, parte).toUpper();
}

// Cuts at the first ".", so "casa.wav" and "casa" give the same stem; a name with no dot comes
// back whole.
QString antesDoPonto(const QString& nome) {
  const qsizetype ponto = nome.indexOf(QLatin1Char('.'));
  return ponto < 0 ? nome : nome.left(ponto);
}

// A substring test as the typed answers were checked: an empty text holds
// nothing, an empty search text is found in any other.
bool contem(const QString& texto, const QString& procura) {
  if (texto.isEmpty()) return false;
  return texto.contains(procura);
}

}  // namespace

RegrasMemoria::Opcoes RegrasMemoria::leOpcoes(const QString& texto1, const QString& texto2,
                                              const QString& texto3, const QString& texto4) {
  Opcoes o;
  // Option 3 counts only as present or absent; option 4 counts as set when its leading number is
  // not 0.
  o.tempoExposicao = static_cast<int>(leadingNumber(texto1));
  o.marcaAchado = texto2.toUpper();
  o.videoDoModelo = !texto3.isEmpty();
  o.respostaLarga = leadingNumber(texto4) != 0;
  return o;
}

bool RegrasMemoria::usaLista(int atividade) {
  return atividade == 1 || atividade == 2 || atividade == 7 || atividade == 8 || atividade == 9;
}

bool RegrasMemoria::restaura(int atividade, int itensIniciais, int itensAtuais) {
  return !usaLista(atividade) || itensIniciais == itensAtuais;
}

RegrasMemoria::Variante6 RegrasMemoria::variante6(int nPecas) {
  Variante6 v;
  v.aceita = nPecas >= 2;
  if (!v.aceita) return v;
  // With 8 items trocaCom is min(8, 6) = 6: the places are items 1 to 5 and the model sits at item
  // 6. With 3 items trocaCom is 3: places 1 and 2, model at item 3.
  v.trocaCom = std::min(nPecas, kLugares + 1);
  v.nPecas = v.trocaCom - 1;
  v.itemAlvo = v.trocaCom;
  return v;
}

QList<QPair<int, int>> RegrasMemoria::iguaisNosLugares(const lesson::PieceTable& pecas, int nPecas,
                                                       const Variante6& v, int subModo,
                                                       const std::function<int(int)>& sorteia) {
  QList<QPair<int, int>> trocas;
  if (!v.aceita) return trocas;
  QList<int> livres;  // the places that show no equal of the model
  // Places are scanned in order, so livres stays ascending.
  for (int lugar = 1; lugar <= v.nPecas; ++lugar)
    if (!iguais(pecas, v.itemAlvo, lugar, subModo)) livres.append(lugar);
  // Each equal beyond the places takes one of those at random: the shuffle
  // put every item anywhere, and so it stays (never the first free place).
  for (int fora = v.trocaCom + 1; fora <= nPecas && !livres.isEmpty(); ++fora) {
    if (!iguais(pecas, v.itemAlvo, fora, subModo)) continue;
    // The clamp keeps any draw within 1 to size, and takeAt removes the chosen place so no place
    // receives two equals; e.g. livres {2, 4, 5} and a draw of 2 exchange place 4 with item
    // `fora`, leaving {2, 5}.
    const int k = std::clamp(sorteia(int(livres.size())), 1, int(livres.size()));
    trocas.append({livres.takeAt(k - 1), fora});
  }
  return trocas;
}

int RegrasMemoria::tipoLista(const QString& som1, const QString& figura1, const QString& figura2,
                             const QString& texto1) {
  // The first non-empty field decides in this order, so a first item with a sound is type 1
  // whatever else it holds; all four empty gives 5.
  if (!som1.isEmpty()) return 1;
  if (!figura1.isEmpty()) return 2;
  if (!figura2.isEmpty()) return 3;
  if (!texto1.isEmpty()) return 4;
  return 5;
}

QString RegrasMemoria::montaLista(const QStringList& nomes) {
  QString lista;
  for (const QString& n : nomes) lista += n + QLatin1Char(';');
  return lista;
}

QString RegrasMemoria::tiraModelo(QString& lista) {
  // Without a ";" the rest is the last name and the list is emptied; an empty list gives an empty
  // name. "a;b;" gives "a" and leaves "b;".
  const qsizetype fim = lista.indexOf(QLatin1Char(';'));
  if (fim < 0) {
    const QString nome = lista;
    lista.clear();
    return nome;
  }
  const QString nome = lista.left(fim);
  lista = lista.mid(fim + 1);
  return nome;
}

int RegrasMemoria::PosicaoVetor(QString& nome, const QStringList& campos) {
  nome = antesDoPonto(nome);
  // Item numbers are 1-based, and with duplicate fields the first match wins.
  for (int i = 0; i < campos.size(); ++i) {
    // The list may hold a file's own name as the lookup found it, and a field
    // may name its file with an extension.
    if (antesDoPonto(campos[i]).compare(nome, Qt::CaseInsensitive) == 0) return i + 1;
  }
  return 0;
}

double RegrasMemoria::esquerdaDoLugar(int lugar, int nPecas) {
  static const double kEsquerdas[kLugares] = {120, 2520, 4920, 7320, 9720};
  if (lugar < 1 || lugar > kLugares) return 0;
  // Five or more places, or fewer than two, use the fixed edges; otherwise the edges are spaced
  // evenly. For nPecas 3: 120 + (lugar - 1) * 9600 / 2 gives 120, 4920 and 9720.
  if (nPecas >= kLugares || nPecas < 2) return kEsquerdas[lugar - 1];
  return kEsquerdas[0] + (lugar - 1) * (kEsquerdas[kLugares - 1] - kEsquerdas[0]) / (nPecas - 1);
}

RegrasMemoria::Tela RegrasMemoria::tela(int atividade) {
  Tela t;
  switch (atividade) {
    case 2: t.okLimpa = true; break;
    case 4: t.escondeModelo = true; break;
    case 5:
      t.escondeModelo = true;
      t.limitaSubModo = 5;
      break;
    case 6:
      t.subModoMinimo = true;
      t.limitaSubModo = 5;
      break;
    default: break;
  }
  return t;
}

RegrasMemoria::Modelo RegrasMemoria::modelo(int atividade) {
  // Variant 7 is tested first; 0 or below counts as with text, and 4, 5 and any variant above 9
  // have no model.
  if (atividade == 7) return Modelo::SemTexto;
  if (atividade < 1 || atividade == 1 || atividade == 2 || atividade == 3 || atividade == 6 ||
      atividade == 8 || atividade == 9)
    return Modelo::ComTexto;
  return Modelo::Nenhum;
}

RegrasMemoria::Esconde RegrasMemoria::esconde(int modo) {
  switch (modo) {
    case 3: return Esconde::TextoDoModelo;
    case 4: return Esconde::Modelo;
    case 5: return Esconde::FigurasDosLugares;
    case 6: return Esconde::NumerosDosLugares;
    case 7: return Esconde::AreaDoModelo;
    default: return Esconde::Nada;
  }
}

bool RegrasMemoria::Confere_Digitado(const QString& modelo, const QString& resposta) {
  const QString e = modelo.toUpper();
  QString a = resposta.toUpper();
  // With no star the answer must contain the whole model text, and an empty answer fails even
  // against an empty model.
  if (!e.contains(QLatin1Char('*'))) return contem(a, e);
  const QStringList pedacos = e.split(QLatin1Char('*'));
  const QString primeiro = pedacos.first();
  const QString ultimo = pedacos.last();
  if (!primeiro.isEmpty()) {
    // Each end piece is cut off once matched, so a middle piece cannot reuse it. For "A*B*C"
    // against "AXBYC": cutting A gives "XBYC", cutting C gives "XBY", B is found and removed,
    // leaving "XY": true.
    if (!a.startsWith(primeiro)) return false;
    a = a.mid(primeiro.size());
  }
  if (!ultimo.isEmpty()) {
    if (!a.endsWith(ultimo)) return false;
    a.chop(ultimo.size());
  }
  for (qsizetype k = 1; k + 1 < pedacos.size(); ++k) {
    const QString& meio = pedacos[k];
    if (!contem(a, meio)) return false;
    // A middle piece is removed at its first occurrence, so a piece named twice needs two
    // occurrences.
    a.remove(a.indexOf(meio), meio.size());
  }
  return true;
}

RegrasMemoria::Julgamento RegrasMemoria::julga(int atividade, int index, int itemAlvo, int subModo,
                                               const lesson::PieceTable& pecas, const QString& digitado,
                                               bool achado) {
  Julgamento j;
  // Sets the given kind of right answer when certo holds, Erro otherwise.
  auto certoOuErro = [&j](bool certo, Resposta r) { j.resposta = certo ? r : Resposta::Erro; };
  switch (atividade) {
    case 1:
    case 7:
      certoOuErro(index == itemAlvo, Resposta::ProximoPasso);
      j.somDaParte2 = j.resposta != Resposta::Erro;
      break;
    case 2: {
      // The typed text is checked against the model's part 1 text; a "**" in it turns the right
      // answer into Operador.
      const QString modelo = Texto_Peca(pecas, itemAlvo, 1);
      certoOuErro(Confere_Digitado(modelo, digitado),
                  pedeOperador(modelo) ? Resposta::Operador : Resposta::ProximoPasso);
      break;
    }
    case 3:
      certoOuErro(iguais(pecas, itemAlvo, index, 1), Resposta::Acerto);
      j.somDaParte2 = j.desabilita = j.resposta != Resposta::Erro;
      break;
    case 4:
      // The model plays no part here: a place is right when its part 1 option text holds "@".
      certoOuErro(Opcao_Peca(pecas, index, 1).contains(QLatin1Char('@')), Resposta::ProximoPasso);
      break;
    case 5:
      j.resposta = Resposta::Explora;
      // Never judged; a sub-mode above 1 names the part whose sound plays, otherwise 0 asks for
      // the item to be presented.
      j.parteDoSom = subModo > 1 ? subModo : 0;
      break;
    case 6:
      // A place found before is answered JaAchado before any comparison, so clicking it again is
      // neither right nor wrong.
      if (achado) {
        j.resposta = Resposta::JaAchado;
      } else {
        certoOuErro(iguais(pecas, itemAlvo, index, subModo), Resposta::Acerto);
      }
      break;
    case 8:
    case 9: {
      const qint16 v = Valor_Peca(pecas, index, 2);
      const qint16 alvo = Valor_Peca(pecas, itemAlvo, 2);
      // Variant 8 is right when the place's part 2 value is at most the model's, variant 9 when at
      // least; equal values are right in both.
      certoOuErro(atividade == 8 ? v <= alvo : v >= alvo, Resposta::ProximoPasso);
      j.somDaParte2 = j.resposta != Resposta::Erro;
      break;
    }
    default: break;
  }
  return j;
}

bool RegrasMemoria::lugarCerto(int atividade, int index, int itemAlvo, int subModo,
                               const lesson::PieceTable& pecas) {
  // Variants 2 and 5, and unknown ones, stop here as not right.
  if (!julgaCliques(atividade)) return false;
  // With achado false, variant 6 reports whether the place holds an equal even when it was found
  // before.
  const Resposta r = julga(atividade, index, itemAlvo, subModo, pecas, QString(), false).resposta;
  return r == Resposta::Acerto || r == Resposta::ProximoPasso;
}

QString RegrasMemoria::resultadoExtra(int index, const lesson::PieceTable& pecas) {
  return index == 0 ? QString() : Texto_Peca(pecas, index, 1);
}

}  // namespace tavelo::player

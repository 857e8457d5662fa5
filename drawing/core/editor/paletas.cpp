#include "drawing/core/editor/paletas.h"

#include "common/util/msgbox.h"
#include "common/util/text_routines.h"
#include "common/util/util_texto.h"
#include "drawing/core/editor/ferramentas.h"
#include "drawing/core/model/numeros.h"
#include "drawing/core/model/objetos.h"
#include "drawing/core/state.h"

namespace tavelo::drawing {

namespace {
// The part before the separator, empty when it does not occur.
QString antesOuVazio(const QString& texto, QChar separador) {
  return utilTexto().Antes(texto, QString(separador), -1);
}

// The menu's choice changes the slot: "Apaga", or "Insere" with a picker's
// answer; "Insere" without one is said and changes nothing.
bool muda(EscolhaCarimbo escolha, const QString& resposta) {
  if (escolha == EscolhaCarimbo::Cancela) return false;
  if (escolha == EscolhaCarimbo::Apaga) return true;
  if (!arquivoResposta(resposta).isEmpty()) return true;
  MsgBox(QStringLiteral("Figura inválida!"), vbCritical);
  return false;
}

QString semPasta(const QString& caminho) {
  const qsizetype i = std::max(caminho.lastIndexOf(QLatin1Char('\\')), caminho.lastIndexOf(QLatin1Char('/')));
  return i < 0 ? caminho : caminho.mid(i + 1);
}
}  // namespace

QString arquivoResposta(const QString& resposta) { return antesOuVazio(resposta, QLatin1Char('\t')); }

qint32 codigoResposta(const QString& resposta) {
  const qsizetype i = resposta.indexOf(QLatin1Char('\t'));
  return i < 0 ? 0 : inteiro32(leadingNumber(resposta.mid(i + 1)));
}

Paletas::Paletas(ObjetosDesenho& d, Desenho& desenho, MarcasEventos& marcas, const EstadoEditor& estado,
                 Ferramentas& ferramentas)
    : d_(d), desenho_(desenho), marcas_(marcas), estado_(estado), ferramentas_(ferramentas) {}

namespace {
// Entry i of the list becomes the one of slot i (1..quantos), as the screen shows
// the list: a slot shows the last entry of its number. Entries of numbers
// outside the slots follow, kept as they came, so that they are saved back.
void porSlot(QList<Carimbo>& lista, int quantos) {
  QList<Carimbo> novo(quantos + 1);
  QList<Carimbo> fora;
  for (int i = 1; i <= limite(lista); ++i) {
    const Carimbo& c = lista[i];
    if (c.Arquivo.isEmpty() && c.FI_Cod == 0) continue;
    if (c.Seq >= 1 && c.Seq <= quantos)
      novo[c.Seq] = c;
    else
      fora << c;
  }
  for (int i = 1; i <= quantos; ++i) novo[i].Seq = qint16(i);
  lista = novo + fora;
}
}  // namespace

void Paletas::preparaListas() {
  if (!estado_.PodeEditar) return;
  // The menus write a slot's entry by its number: the lists, loaded packed
  // (one entry per stored row, in their order), are laid out by slot first.
  porSlot(desenho_.Carimbos, kCarimbos);
  porSlot(desenho_.Icones, kBotoesCor);
}

void Paletas::CmdCor_MouseDown(int indice, int botao, qint32 cor) {
  if (botao == 1) {
    CorAtual = QString::number(indice).rightJustified(2, u'0');
    if (estado_.MarcasAtivas) marcas_.Registra_Evento(4);
    ferramentas_.corAtual = cor;
    if (d_.Selecionado() >= 1) d_.Muda_Cor_Objeto(d_.Selecionado(), cor);
    return;
  }
  if (!estado_.PodeEditar || !menuCarimbo) return;
  menuCarimbo([this, indice](EscolhaCarimbo escolha, const QString& resposta) {
    if (muda(escolha, resposta) && indice >= 1 && indice <= limite(desenho_.Icones)) {
      Carimbo& c = desenho_.Icones[indice];
      c.Arquivo = arquivoResposta(resposta);
      c.FI_Cod = codigoResposta(resposta);
      c.Seq = qint16(indice);
      if (figuraBotaoCor) figuraBotaoCor(indice, c.Arquivo);
    }
    if (limpaAreaTransferencia) limpaAreaTransferencia();
  });
}

void Paletas::ImgCarimbo_MouseDown(int indice, int botao) {
  if (indice < 1 || indice > kCarimbos) return;
  if (desenho_.Atividade == 2 && copiaParaAux) copiaParaAux(indice);
  if (botao == 1) {
    if (tags[size_t(indice)].isEmpty()) return;
    if (estado_.MarcasAtivas) marcas_.Registra_Evento(2);
    ferramentas_.armaCarimbo(tags[size_t(indice)]);
    CarimboAtual = indice;
    return;
  }
  if (!estado_.PodeEditar || !menuCarimbo) return;
  CarimboAtual = indice;
  menuCarimbo([this, indice](EscolhaCarimbo escolha, const QString& resposta) {
    if (muda(escolha, resposta) && indice <= limite(desenho_.Carimbos)) {
      Carimbo& c = desenho_.Carimbos[indice];
      c.Arquivo = arquivoResposta(resposta);
      c.FI_Cod = codigoResposta(resposta);
      c.Seq = qint16(indice);
      tags[size_t(indice)] =
          estado_.ModoAluno ? c.Arquivo : antesOuVazio(semPasta(c.Arquivo), QLatin1Char('.'));
      if (figuraCarimbo) figuraCarimbo(indice, c.Arquivo);
    }
    if (limpaAreaTransferencia) limpaAreaTransferencia();
  });
}

}  // namespace tavelo::drawing

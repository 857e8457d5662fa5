/*
 * Builds a page's text in html_ by appending one piece per call. Most pieces go through linha,
 * which adds CR LF after each one. Each opening member has an x-prefixed member that closes it,
 * and the caller must pair them in order because nothing checks the nesting. InicializaHtml starts
 * a page and FinalizaHtml ends it; LogoTipo is made only of calls to the other members.
 */
#include "common/html/html.h"

namespace tavelo {
namespace {

// Txt also uses this when it replaces line ends, so only CR LF pairs in a text become "<BR>"; a
// lone LF stays as it is.
const QString kFimLinha = QStringLiteral("\r\n");
// Filled once, as each builder had them from its creation.
const QString kAlinhamentos[3] = {QStringLiteral("CENTER"), QStringLiteral("RIGHT"), QStringLiteral("LEFT")};

// Sizes are written in their shortest form: 200 gives 200, 1.5 gives 1.5.
QString numero(float valor) { return QString::number(valor, 'g', 7); }

}  // namespace

QString escapeHtml(const QString& texto) { return texto.toHtmlEscaped(); }

void Html::linha(const QString& pedaco) { html_ += pedaco + kFimLinha; }

void Html::Pula_Linha(int Num) {
  for (int i = 0; i < Num; ++i) linha(QStringLiteral("<BR>"));
}

void Html::InicializaHtml(const QString& Titulo, const QString& bgcolor) {
  // The page is cleared first, so InicializaHtml has to come before everything else; anything
  // appended earlier is lost.
  html_.clear();
  linha(QStringLiteral("<HTML> "));
  linha(QStringLiteral("<TITLE>") + escapeHtml(Titulo) + QStringLiteral("</TITLE>"));
  // bgcolor is inserted unquoted and unescaped; an empty colour gives "<BODY bgcolor=>".
  linha(QStringLiteral("<BODY bgcolor=") + bgcolor + QStringLiteral(">"));
}

void Html::FinalizaHtml() { html_ += QStringLiteral("</BODY></HTML>"); }
void Html::Negrito() { linha(QStringLiteral("<B>")); }
void Html::xNegrito() { linha(QStringLiteral("</B>")); }
void Html::Desenha_Linha() { linha(QStringLiteral("<HR>")); }

void Html::Borda(bool Centraliza, int Valor_Borda, const QString& Width) {
  // Example: Borda(true, 0, "80%") writes "<TABLE BORDER=0 ALIGN=CENTER WIDTH=80%>".
  QString t = QStringLiteral("<TABLE BORDER=") + QString::number(Valor_Borda);
  if (Centraliza) t += QStringLiteral(" ALIGN=CENTER");
  if (!Width.isEmpty()) t += QStringLiteral(" WIDTH=") + Width;
  linha(t + QStringLiteral(">"));
}

void Html::BordaLinha() { linha(QStringLiteral("<TR>")); }

void Html::BordaColuna(int Alinhamento, const QString& Width, const QString& ColSpan) {
  QString t = QStringLiteral("<TD ALIGN=");
  // This table orders the sides CENTER, RIGHT, LEFT, while Alinhamento orders them CENTER, LEFT,
  // RIGHT, so index 1 gives a different side in each. An index outside 0..2 leaves "<TD ALIGN=>".
  if (Alinhamento >= 0 && Alinhamento <= 2) t += kAlinhamentos[Alinhamento];
  if (!Width.isEmpty()) t += QStringLiteral(" WIDTH=") + Width;
  if (!ColSpan.isEmpty()) t += QStringLiteral(" COLSPAN=") + ColSpan;
  linha(t + QStringLiteral(">"));
}

void Html::xBorda() { linha(QStringLiteral("</TABLE>")); }
void Html::xBordaLinha() { linha(QStringLiteral("</TR>")); }
void Html::xBordaColuna() { linha(QStringLiteral("</TD>")); }

void Html::Alinhamento(int modo) {
  switch (modo) {
    case 0: html_ += QStringLiteral("<DIV ALIGN=CENTER>"); break;
    case 1: html_ += QStringLiteral("<DIV ALIGN=LEFT>"); break;
    case 2: html_ += QStringLiteral("<DIV ALIGN=RIGHT>"); break;
    default: break;
  }
  // The line end is written even when the mode matched no case.
  html_ += kFimLinha;
}

void Html::xAlinhamento() { html_ += QStringLiteral("</DIV>"); }

void Html::Txt(const QString& T, bool Pula_Linha_Texto) {
  QString t = escapeHtml(T);
  // Escaping comes first so the "<BR>" inserted here is not escaped itself; in the other order it
  // would show as text.
  t.replace(kFimLinha, QStringLiteral("<BR>"));
  linha(t);
  if (Pula_Linha_Texto) Pula_Linha(1);
}

void Html::Img(const QString& Nome_Imagem, float Height, float Width) {
  QString t = QStringLiteral("<img SRC=\"") + escapeHtml(Nome_Imagem) + QStringLiteral("\"");
  // Width is written before Height, whatever the order of the parameters; a zero or negative size
  // is left out, so the browser uses the picture's own size.
  if (Width > 0) t += QStringLiteral(" Width=\"") + numero(Width) + QStringLiteral("\" ");
  if (Height > 0) t += QStringLiteral(" Height=\"") + numero(Height) + QStringLiteral("\" ");
  linha(t + QStringLiteral("> "));
}

void Html::Font(const QString& valor) { linha(QStringLiteral("<FONT SIZE=") + valor + QStringLiteral(">")); }
void Html::xFont() { linha(QStringLiteral("</FONT>")); }
void Html::Traça_Linha(int n) {
  // No line end is added, so whatever comes next continues on the same line.
  html_ += QStringLiteral("<HR SIZE=") + QString::number(n) + QStringLiteral(">");
}
void Html::Italico() { linha(QStringLiteral("<I>")); }
void Html::xItalico() { linha(QStringLiteral("</I>")); }
void Html::listaDefinicao() { linha(QStringLiteral("<DL>")); }
void Html::xlistaDefinicao() { linha(QStringLiteral("</DL>")); }
void Html::termoDL() { linha(QStringLiteral("<DT>")); }
void Html::defineDL() { linha(QStringLiteral("<DD>")); }

void Html::LogoTipo(const QString& Fig_Logo, const QString& vEmpresa, const QString& vEnd_Eletronico) {
  Borda(true, 0, QString());
  BordaLinha();
  BordaColuna(0);
  // With the default sizes of 0, the logo has no Width or Height attribute.
  Img(Fig_Logo);
  BordaColuna(0);
  Negrito();
  Italico();
  Alinhamento(0);
  Font(QStringLiteral("4"));
  Txt(vEmpresa);
  xFont();
  xItalico();
  // Only the company name is inside the bold and italic; both are closed before the address.
  xNegrito();
  Font(QStringLiteral("1"));
  // This break is wrapped in FONT SIZE=1, so the gap between the two texts is a small one.
  Pula_Linha(1);
  xFont();
  Font(QStringLiteral("3"));
  Txt(vEnd_Eletronico);
  xFont();
  xAlinhamento();
  xBordaColuna();
  xBordaColuna();
  xBordaLinha();
  xBorda();
  // This rule has no line end, so whatever the caller writes next joins its line.
  Traça_Linha(1);
}

}  // namespace tavelo

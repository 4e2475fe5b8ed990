#pragma once

#include <QString>

// Web Page to Text: a web page, or a mail written as HTML, as the plain text
// a reader sees in it, laid out for the editor and its mail commands. The
// mark-up is read as a browser reads it, broken mark-up included (unclosed
// paragraphs and items, mis-nested tags, stray end tags). Character
// references are decoded, and what they give is text, never mark-up again:
// "&lt;b&gt;" comes out as "<b>".
//
// Lines end at CR LF. The result starts with no empty line and ends with no
// line break.
//
// Left out, with all they hold: the head, scripts, styles, templates,
// noscript, comments; form controls (input, select, button, textarea) and
// embedded things (iframe, object, embed, svg, canvas, audio, video), whose
// text is not the page's; and every element with the hidden attribute or
// "display: none" in its style attribute.
//
// Spaces: each run of spaces, tabs and line breaks is one space, and none
// stays at either end of a line. A no-break space is an ordinary space that
// never merges with its neighbours, but a line with nothing but spaces is no
// line. A line "--" followed by a space keeps that space: "-- " opens a
// mail's signature. Inside pre, xmp, listing and plaintext every space, tab
// and line break stays as it is.
//
// Lines: a paragraph, a heading, pre, a blockquote, a list and a table are
// separated from what surrounds them by one empty line, never more; div and
// the other blocks (section, article, header, caption, ...) start and end a
// line; br ends one, and two br in a row leave an empty line. List items,
// terms and descriptions, and table rows are consecutive lines.
//
// Lists: an item starts with "- ", in an ordered list with "1. ", "2. " and
// so on (start on ol and value on li are honoured). An item without text is
// left out and not counted. Nested lists are indented by two spaces a level;
// an item's further lines are indented to its text, and paragraphs inside an
// item are lines of it, with no empty line between. A description (dd) is
// indented by two spaces. A line "--" that is an item's text is no
// signature.
//
// Tables: the cells of a row are separated by a tab, and an empty cell
// between two with text keeps its tab. Blocks inside a cell make lines of
// their own, so a layout table that holds a whole mail keeps its paragraphs.
//
// Quotes: every line of a blockquote starts with "> ", nested ones with
// ">> ", and its empty lines with the ">" alone, as quoted mail looks, so
// Rewrap Quoted Mail refills them. Nesting shows at most 24 characters deep.
//
// An image gives its alt text. With withLinks, a link is followed by
// " <address>" unless its text says the same (a "mailto:", "tel:", "http://"
// or "https://" and a final "/" aside, letter case ignored); links within
// the page ("#...") and scripts ("javascript:") give none.
//
// Text with no mark-up of HTML's own ("<name@example.org>" is none; it stays
// as written) keeps its paragraphs: each run of lines between empty lines
// becomes one line, with one empty line between them, so a plain-text mail
// pasted in does not run into one line.
//
// Any input is safe, however broken or deep. Nesting deeper than 512
// elements is flattened, as browsers do: deeper start tags are ignored (in
// text without mark-up, an unknown one stays as text). Formatting tags (b,
// i, font and their kin) give no text and are taken out before parsing,
// unless they could hide something, so that unclosed ones are not reopened
// in paragraph after paragraph. The page is parsed once and walked once with
// a stack of its own, and its parse is freed all at once: the parser's own
// freeing recurses once per level of nesting.
QString htmlToText(const QString &html, bool withLinks);

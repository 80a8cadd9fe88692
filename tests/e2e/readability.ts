// What a reader meets on the screen shown, computed in the page from its
// computed styles: whether the texts of a script are drawn by a font that
// has its letters or as boxes, the contrast of every visible text against
// what is painted behind it, and elements drawn past the right edge of the
// dialog or panel that holds them.
import type { App } from "./harness";

/** A script the page's translations are written in, by its letters' block. */
export interface Script {
  name: string;
  /** Matches one letter of the script (the source of a RegExp, without flags). */
  letter: string;
}

export const DEVANAGARI: Script = { name: "Devanagari", letter: "[\\u0900-\\u097F]" };
export const TELUGU: Script = { name: "Telugu", letter: "[\\u0C00-\\u0C7F]" };

export interface LowContrast {
  /** The element: tag, first class and its text's start. */
  what: string;
  ratio: number;
  bound: number;
  colour: string;
  behind: string;
}

export interface Reading {
  /** Texts of the script on screen, counted. */
  scriptTexts: number;
  /** Texts of the script whose letters measure as the box of a code point no font has. */
  boxed: string[];
  lowContrast: LowContrast[];
  /** Elements whose drawn right edge passes their dialog's or panel's right edge. */
  pastEdge: string[];
}

/**
 * Reads the screen now shown. `script`, when given, is the language's
 * script: its texts are measured once the fonts they ask for have loaded.
 * `panels` selects the boxes whose right edge nothing inside may pass.
 */
export async function readScreen(
  app: App,
  script: Script | null,
  panels: string,
): Promise<Reading> {
  return app.browser.executeAsync(
    (script: Script | null, panels: string, done: (reading: Reading) => void) => {
      type Rgba = [number, number, number, number];
      const WHITE: Rgba = [255, 255, 255, 1];
      const probe = document.createElement("canvas").getContext("2d") as CanvasRenderingContext2D;

      // Computed colours come as rgb()/rgba() or, for mixed ones, color(srgb …);
      // anything else is drawn on a pixel and read back.
      const parse = (text: string): Rgba => {
        const rgb = /^rgba?\(([^)]*)\)$/.exec(text);
        if (rgb) {
          const parts = rgb[1]
            .split(/[\s,/]+/)
            .filter(Boolean)
            .map(Number);
          return [parts[0], parts[1], parts[2], parts.length > 3 ? parts[3] : 1];
        }
        const srgb = /^color\(srgb ([^)]*)\)$/.exec(text);
        if (srgb) {
          const parts = srgb[1]
            .split(/[\s/]+/)
            .filter(Boolean)
            .map(Number);
          return [parts[0] * 255, parts[1] * 255, parts[2] * 255, parts.length > 3 ? parts[3] : 1];
        }
        probe.clearRect(0, 0, 1, 1);
        probe.fillStyle = text;
        probe.fillRect(0, 0, 1, 1);
        const [r, g, b, a] = probe.getImageData(0, 0, 1, 1).data;
        return [r, g, b, a / 255];
      };
      const over = (top: Rgba, under: Rgba): Rgba => {
        const a = top[3];
        return [
          top[0] * a + under[0] * (1 - a),
          top[1] * a + under[1] * (1 - a),
          top[2] * a + under[2] * (1 - a),
          1,
        ];
      };
      const fade = (c: Rgba, alpha: number): Rgba => [c[0], c[1], c[2], c[3] * alpha];
      const luminance = (c: Rgba) => {
        const linear = (v: number) => {
          const s = v / 255;
          return s <= 0.04045 ? s / 12.92 : ((s + 0.055) / 1.055) ** 2.4;
        };
        return 0.2126 * linear(c[0]) + 0.7152 * linear(c[1]) + 0.0722 * linear(c[2]);
      };
      const ratio = (a: Rgba, b: Rgba) => {
        const [hi, lo] = [luminance(a), luminance(b)].sort((x, y) => y - x);
        return (hi + 0.05) / (lo + 0.05);
      };
      const hex = (c: Rgba) =>
        "#" +
        c
          .slice(0, 3)
          .map((v) => Math.round(v).toString(16).padStart(2, "0"))
          .join("");
      const COLOUR = /rgba?\([^)]*\)|color\([^)]*\)|#[0-9a-f]{3,8}\b/gi;

      // The engine draws some controls itself, in its own face for the
      // control's colour scheme (the field colour of that scheme), and only
      // their text in the page's colour: a list box whose appearance is not
      // none, whatever background the page gives it, and a button left with
      // the engine's own background (its ButtonFace, which the engine does
      // not paint).
      const systemColour = (name: string, scheme: string): Rgba => {
        const swatch = document.createElement("div");
        swatch.style.colorScheme =
          /\bdark\b/.test(scheme) && !/\blight\b/.test(scheme) ? "dark" : "light";
        swatch.style.backgroundColor = name;
        document.body.append(swatch);
        const colour = parse(getComputedStyle(swatch).backgroundColor);
        swatch.remove();
        return colour;
      };
      const BUTTONS = "button, input[type=button], input[type=submit], input[type=reset]";
      const drawnNatively = (e: Element, style: CSSStyleDeclaration) => {
        if (style.appearance === "none") return false;
        if (e instanceof HTMLSelectElement) return true;
        if (!e.matches(BUTTONS) || style.backgroundImage !== "none") return false;
        const face = systemColour("ButtonFace", style.colorScheme);
        return (
          hex(parse(style.backgroundColor)) === hex(face) && parse(style.backgroundColor)[3] === 1
        );
      };

      const ancestry = (element: Element) => {
        const chain: Element[] = [];
        for (let e: Element | null = element; e; e = e.parentElement) chain.push(e);
        return chain;
      };
      // The product of the opacities from the element up: a group drawn at
      // half opacity draws its texts and backgrounds at half their alpha.
      const groupAlpha = (element: Element) =>
        ancestry(element).reduce((a, e) => a * Number(getComputedStyle(e).opacity), 1);

      /**
       * What is painted behind the element's text: its own and its ancestors'
       * backgrounds, composited from the page's white canvas up. A gradient
       * gives one backdrop for each of its stops; a picture, none that can be
       * told (null).
       */
      const backdrops = (element: Element): Rgba[] | null => {
        let behind: Rgba[] = [WHITE];
        for (const e of ancestry(element).reverse()) {
          const style = getComputedStyle(e);
          const alpha = groupAlpha(e);
          if (drawnNatively(e, style)) {
            const face = systemColour("Field", style.colorScheme);
            behind = behind.map((b) => over(fade(face, alpha), b));
            continue;
          }
          const image = style.backgroundImage;
          if (image.includes("url(")) return null;
          const colour = fade(parse(style.backgroundColor), alpha);
          behind = behind.map((b) => over(colour, b));
          if (image.includes("gradient")) {
            const stops = (image.match(COLOUR) ?? []).map((s) => fade(parse(s), alpha));
            behind = behind.flatMap((b) => stops.map((s) => over(s, b)));
            const seen = new Map(behind.map((b) => [hex(b), b]));
            behind = [...seen.values()];
          }
        }
        return behind;
      };

      const describe = (element: Element, text: string) => {
        const cls = element.getAttribute("class")?.trim().split(/\s+/)[0];
        return `${element.tagName.toLowerCase()}${cls ? "." + cls : ""} "${text.trim().slice(0, 40)}"`;
      };
      const inView = (element: Element) => {
        const r = element.getBoundingClientRect();
        return (
          r.width > 0 &&
          r.height > 0 &&
          r.right > 0 &&
          r.bottom > 0 &&
          r.left < innerWidth &&
          r.top < innerHeight
        );
      };
      const shown = (element: Element) =>
        element.checkVisibility({ opacityProperty: true, visibilityProperty: true }) &&
        inView(element);

      // A computed style is not given for ::placeholder: its colour is the
      // value of the last page rule for the field's placeholder (resolved in
      // the field's place, so its variables and currentcolor hold), else the
      // engine's own, darkgray.
      const rulesOf = (list: CSSRuleList): CSSStyleRule[] =>
        Array.from(list).flatMap((rule) =>
          rule instanceof CSSStyleRule
            ? [rule]
            : "cssRules" in rule
              ? rulesOf((rule as CSSGroupingRule).cssRules)
              : [],
        );
      const PLACEHOLDER = /::placeholder|::-webkit-input-placeholder/;
      const placeholderRules = Array.from(document.styleSheets)
        .flatMap((sheet) => rulesOf(sheet.cssRules))
        .filter((rule) => PLACEHOLDER.test(rule.selectorText) && rule.style.color);
      const placeholderColour = (field: HTMLElement): Rgba => {
        let value = "darkgray";
        for (const rule of placeholderRules) {
          const applies = rule.selectorText.split(",").some((selector) => {
            if (!PLACEHOLDER.test(selector)) return false;
            const base = selector.replace(PLACEHOLDER, "").trim() || "*";
            return field.matches(base);
          });
          if (applies) value = rule.style.color;
        }
        const place = document.createElement("span");
        place.style.color = getComputedStyle(field).color;
        const stand = document.createElement("span");
        stand.style.color = value;
        place.append(stand);
        field.parentElement?.append(place);
        const colour = parse(getComputedStyle(stand).color);
        place.remove();
        return colour;
      };

      // Every visible text: text nodes by their element, the values and
      // placeholders of fields, and the SVG texts of charts.
      interface Text {
        element: Element;
        text: string;
        colour: Rgba;
      }
      const texts: Text[] = [];
      const FIELD =
        "input:not([type=hidden]):not([type=checkbox]):not([type=radio]):not([type=range]):not([type=color]):not([type=file]), textarea, select";
      const fields = new Set(document.querySelectorAll(FIELD));
      const walker = document.createTreeWalker(document.body, NodeFilter.SHOW_TEXT);
      const byElement = new Map<Element, string>();
      for (let n = walker.nextNode(); n; n = walker.nextNode()) {
        const element = n.parentElement;
        const value = n.nodeValue ?? "";
        if (!element || value.trim() === "") continue;
        if (element.closest("option, optgroup, script, style, noscript, title")) continue;
        if (fields.has(element)) continue;
        byElement.set(element, (byElement.get(element) ?? "") + value);
      }
      // A colour emoji is a picture: no text colour draws it.
      const EMOJI_ONLY =
        /^(?:\p{Extended_Pictographic}|\p{Regional_Indicator}|\p{Emoji_Modifier}|\uFE0F|\u200D|\s)+$/u;
      for (const [element, text] of byElement) {
        if (!shown(element) || EMOJI_ONLY.test(text)) continue;
        const style = getComputedStyle(element);
        const paint =
          element instanceof SVGElement ? style.fill : style.webkitTextFillColor || style.color;
        texts.push({ element, text, colour: parse(paint) });
      }
      for (const field of fields) {
        if (!shown(field)) continue;
        const input = field as HTMLInputElement | HTMLTextAreaElement | HTMLSelectElement;
        if (input instanceof HTMLSelectElement) {
          const chosen = input.selectedOptions[0]?.text ?? "";
          if (chosen.trim())
            texts.push({
              element: input,
              text: chosen,
              colour: parse(getComputedStyle(input).color),
            });
        } else if (input.value.trim()) {
          texts.push({
            element: input,
            text: input.value,
            colour: parse(getComputedStyle(input).color),
          });
        } else if (input.placeholder.trim()) {
          texts.push({ element: input, text: input.placeholder, colour: placeholderColour(input) });
        }
      }

      // (b) Contrast: 4.5:1, or 3:1 for large text (24 px, or 18.66 px bold).
      // A disabled control is inactive and has no bound to meet.
      const lowContrast: LowContrast[] = [];
      for (const { element, text, colour } of texts) {
        if (element.closest(":disabled, [aria-disabled=true]")) continue;
        const behind = backdrops(element);
        if (!behind) continue;
        const style = getComputedStyle(element);
        const size = parseFloat(style.fontSize);
        const bold = Number(style.fontWeight) >= 700;
        const bound = size >= 24 || (bold && size >= 18.66) ? 3 : 4.5;
        const ink = fade(colour, groupAlpha(element));
        let worst = Infinity;
        let worstBehind = behind[0];
        for (const b of behind) {
          const r = ratio(over(ink, b), b);
          if (r < worst) [worst, worstBehind] = [r, b];
        }
        if (worst < bound - 0.005) {
          lowContrast.push({
            what: describe(element, text),
            ratio: Math.round(worst * 100) / 100,
            bound,
            colour: hex(over(ink, worstBehind)),
            behind: hex(worstBehind),
          });
        }
      }

      // (c) Nothing drawn past its panel's right edge. What a scrolling or
      // clipping box inside the panel cuts off is not drawn, so each element
      // counts only up to the right edge of such boxes between it and the panel.
      const pastEdge: string[] = [];
      for (const panel of document.querySelectorAll(panels)) {
        if (!shown(panel)) continue;
        const edge = panel.getBoundingClientRect().right;
        for (const element of panel.querySelectorAll("*")) {
          if (!shown(element)) continue;
          if (element.parentElement?.closest(panels) !== panel) continue;
          // A text wider than its box overflows it: its own extent counts.
          let right = element.getBoundingClientRect().right;
          for (const child of element.childNodes) {
            if (child.nodeType !== Node.TEXT_NODE || !child.nodeValue?.trim()) continue;
            const range = document.createRange();
            range.selectNodeContents(child);
            right = Math.max(right, range.getBoundingClientRect().right);
          }
          for (
            let e: Element | null = element.parentElement;
            e && e !== panel;
            e = e.parentElement
          ) {
            if (getComputedStyle(e).overflowX !== "visible") {
              right = Math.min(right, e.getBoundingClientRect().right);
            }
          }
          if (right > edge + 1) {
            pastEdge.push(
              `${describe(element, element.textContent ?? "")} by ${Math.round(right - edge)} px past ${describe(panel, "")}`,
            );
          }
        }
      }

      // (a) The script's texts, each letter drawn in the text's own font and
      // compared with the box a code point no font has (U+1FFFD) draws in
      // that font: a letter the fonts lack is drawn as that same box, so a
      // text all of whose letters measure as the box is a row of boxes (one
      // letter of a real face may match the box's width by chance; all
      // letters of a text do not).
      const letter = script ? new RegExp(script.letter, "u") : null;
      const scripted = letter ? texts.filter((t) => letter.test(t.text)) : [];
      const fontOf = (element: Element) => {
        const s = getComputedStyle(element);
        return `${s.fontStyle} ${s.fontWeight} 64px ${s.fontFamily}`;
      };
      const fonts = [...new Set(scripted.map((t) => fontOf(t.element)))];
      const sample = scripted.map((t) => t.text).join("");
      void Promise.all(fonts.map((f) => document.fonts.load(f, sample).catch(() => [])))
        .then(() => document.fonts.ready)
        .then(() => {
          const boxed = new Set<string>();
          for (const { element, text } of scripted) {
            probe.font = fontOf(element);
            const box = probe.measureText("\u{1FFFD}").width;
            const letters = [
              ...new Set([...text].filter((c) => letter!.test(c) && /\p{L}/u.test(c))),
            ];
            if (letters.every((c) => Math.abs(probe.measureText(c).width - box) < 0.01)) {
              boxed.add(describe(element, text));
            }
          }
          done({ scriptTexts: scripted.length, boxed: [...boxed], lowContrast, pastEdge });
        });
    },
    script,
    panels,
  );
}

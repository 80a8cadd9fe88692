import { render } from "@testing-library/react";
import { readFileSync, statSync } from "node:fs";
import { resolve } from "node:path";
import { describe, expect, it } from "vitest";
import { FOOD_PICTURES, FoodImagesBackground } from "./FoodImagesBackground";

const PUBLIC_DIR = resolve(__dirname, "../../../public");

function renderWall() {
  const { container } = render(<FoodImagesBackground />);
  const rows = Array.from(container.querySelectorAll(".food-images-background__row"));
  const srcs = (row: Element) =>
    Array.from(row.querySelectorAll("img"), (img) => img.getAttribute("src"));
  return { container, rows, srcs };
}

const picture = (n: number) => `/food/food-${String(n).padStart(3, "0")}.jpg`;

describe("FoodImagesBackground", () => {
  it("builds 30 rows of 5 pictures", () => {
    const { rows, srcs } = renderWall();
    expect(rows).toHaveLength(30);
    expect(rows.map((row) => srcs(row).length)).toEqual(Array(30).fill(5));
  });

  it.each([0, 1, 17, 29])("row %i shows pictures 5r to 5r + 4, in list order", (r) => {
    const { rows, srcs } = renderWall();
    expect(srcs(rows[r])).toEqual([1, 2, 3, 4, 5].map((k) => picture(5 * r + k)));
  });

  it("shows the first 150 pictures once each and never the last 50", () => {
    const { rows, srcs } = renderWall();
    const shown = rows.flatMap(srcs);
    expect(new Set(shown).size).toBe(150);
    expect(shown).toEqual(FOOD_PICTURES.slice(0, 150));
  });

  it("runs odd rows right to left", () => {
    const { rows } = renderWall();
    const reversed = rows.map((row) =>
      row.classList.contains("food-images-background__row--reverse"),
    );
    expect(reversed).toEqual(Array.from({ length: 30 }, (_, r) => r % 2 === 1));
  });

  it("loads every picture lazily and keeps the wall out of the accessibility tree", () => {
    const { container } = renderWall();
    const images = Array.from(container.querySelectorAll("img"));
    expect(images.every((img) => img.getAttribute("loading") === "lazy")).toBe(true);
    expect(images.every((img) => img.getAttribute("alt") === "")).toBe(true);
    expect(container.firstElementChild).toHaveAttribute("aria-hidden", "true");
  });
});

describe("the picture files", () => {
  it("lists 200 distinct pictures, numbered food-001 to food-200", () => {
    expect(FOOD_PICTURES).toHaveLength(200);
    expect(FOOD_PICTURES[0]).toBe("/food/food-001.jpg");
    expect(FOOD_PICTURES[199]).toBe("/food/food-200.jpg");
    expect(new Set(FOOD_PICTURES).size).toBe(200);
  });

  it("delivers every listed picture as a small JPEG file in public/", () => {
    const problems = FOOD_PICTURES.flatMap((src) => {
      const path = `${PUBLIC_DIR}${src}`;
      try {
        const bytes = readFileSync(path);
        const isJpeg = bytes[0] === 0xff && bytes[1] === 0xd8 && bytes[2] === 0xff;
        if (!isJpeg) return [`${src}: not a JPEG`];
        if (statSync(path).size > 20_000) return [`${src}: larger than 20 kB`];
        return [];
      } catch {
        return [`${src}: missing`];
      }
    });
    expect(problems).toEqual([]);
  });
});

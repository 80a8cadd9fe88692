import { describe, expect, it } from "vitest";
import { parseCSV, parseCSVLine } from "./menuCsv";

const rows = (text: string) => parseCSV(text);

describe("parseCSVLine", () => {
  it.each([
    ['a,"b, c",d', ["a", "b, c", "d"]],
    ['"say ""hi""",x', ['say "hi"', "x"]],
    ['"  padded  " , next ', ["padded", "next"]],
    ['a,"",b', ["a", "", "b"]],
    [",,", ["", "", ""]],
  ])("reads %j", (line, cells) => {
    expect(parseCSVLine(line)).toEqual(cells);
  });
});

describe("parseCSV", () => {
  it.each([
    ["12 Rs", 12],
    ['"1,200"', 1],
    ["0", 0],
    ["4.5e1x", 45],
  ])("reads the price cell %j as %d", (cell, price) => {
    expect(rows(`name,price\nTea,${cell}`).map((r) => r.price)).toEqual([price]);
  });

  it.each(["Rs 12", "-3", "", "abc"])("skips a line whose price cell is %j", (cell) => {
    expect(rows(`name,price\nTea,${cell}\nCoffee,5`).map((r) => r.dish_name)).toEqual(["Coffee"]);
  });

  it.each([
    ["header only", "name,price,category"],
    ["blank lines only", "\n  \n\r\n"],
    ["no price column", "name,category\nTea,Drinks"],
    ["no name column", "price,category\n5,Drinks"],
    ["every line skipped", 'name,price\n"",5\nTea,Rs 5'],
  ])("gives no rows for %s", (_case, text) => {
    expect(rows(text)).toEqual([]);
  });

  it("reads CRLF lines and blank lines between rows like plain line feeds", () => {
    const crlf =
      "name,price,category,type\r\nTea,10,Drinks,nv\r\n\r\n   \r\nPoha,20,Breakfast,egg\r\n";
    const lf = "name,price,category,type\nTea,10,Drinks,nv\nPoha,20,Breakfast,egg\n";
    expect(rows(crlf)).toEqual(rows(lf));
    expect(rows(lf).map((r) => [r.dish_name, r.category, r.food_type])).toEqual([
      ["Tea", "Drinks", "non_veg"],
      ["Poha", "Breakfast", "egg"],
    ]);
  });

  it("puts rows without a category column, or with an empty category cell, in General", () => {
    expect(rows("name,price\nTea,10").map((r) => r.category)).toEqual(["General"]);
    expect(rows("name,category,price\nTea,,10").map((r) => r.category)).toEqual(["General"]);
  });

  it("reads an empty availability cell as unavailable but a missing column as available", () => {
    expect(rows("name,price,availability\nTea,10,").map((r) => r.availability_status)).toEqual([
      "UNAVAILABLE",
    ]);
    expect(rows("name,price\nTea,10")[0]).toMatchObject({
      availability_status: "AVAILABLE",
      highlight_status: "NORMAL",
      food_type: "veg",
      is_combo: false,
      is_mrp: false,
      description: undefined,
    });
  });

  it("reads a line that ends before its optional columns as if they were absent", () => {
    const text = "name,price,category,desc,type,status,highlight,combo,gst\nTea,10,Drinks";
    expect(rows(text)).toEqual([
      {
        dish_name: "Tea",
        category: "Drinks",
        description: undefined,
        price: 10,
        food_type: "veg",
        availability_status: "AVAILABLE",
        highlight_status: "NORMAL",
        is_combo: false,
        is_mrp: false,
      },
    ]);
  });

  it("skips a line shorter than its name, price and category columns", () => {
    expect(rows("category,name,price\nDrinks,Tea\nMains,Dal,90").map((r) => r.dish_name)).toEqual([
      "Dal",
    ]);
  });

  it("takes the left-most alias of a field and reads the word tables", () => {
    const text = [
      '"Item","Name",Rate,Cat,Desc,FoodType,Avail,Recommended,Combo,GST',
      "Roll,ignored,50,Snacks,Crisp,chicken,y,r,yes,1",
      "Soup,ignored,40,Starters,,n,no,no,0,no",
    ].join("\n");
    expect(rows(text)).toEqual([
      {
        dish_name: "Roll",
        category: "Snacks",
        description: "Crisp",
        price: 50,
        food_type: "veg",
        availability_status: "AVAILABLE",
        highlight_status: "RECOMMENDED",
        is_combo: true,
        is_mrp: true,
      },
      {
        dish_name: "Soup",
        category: "Starters",
        description: undefined,
        price: 40,
        food_type: "non_veg",
        availability_status: "UNAVAILABLE",
        highlight_status: "NORMAL",
        is_combo: false,
        is_mrp: false,
      },
    ]);
  });

  it("keeps a quoted comma and doubled quotes in a name", () => {
    expect(rows('name,price\n"Dal, ""hot"" fry",90')[0].dish_name).toBe('Dal, "hot" fry');
  });
});

import { screen, waitFor } from "@testing-library/react";
import { describe, expect, it, vi } from "vitest";
import type { MenuPerformanceData } from "../../services/menuPerformanceService";
import { menuPerformanceService } from "../../services/menuPerformanceService";
import {
  installPanelCloud,
  kpiRecord,
  renderInProviders,
  type PanelPath,
  setUpPanelTests,
} from "../../testing/dashboardPanels";
import type { CloudReply } from "../../testing/fakeCloud";
import { DashboardHome } from "./DashboardHome";
import { InventoryDashboard } from "./InventoryDashboard";
import { KPIDashboard } from "./KPIDashboard";
import { MenuPerformanceDashboard } from "./MenuPerformanceDashboard";
import { SalesDashboard } from "./SalesDashboard";

setUpPanelTests();

const ANALYTICS: PanelPath[] = ["kpis", "sales", "menu-performance", "inventory"];

const rangeOf = (url: string) => {
  const query = new URL(url).searchParams;
  return [query.get("start"), query.get("end")];
};

describe("the ranges the panels ask for", () => {
  it("asks Monday to Sunday for the KPIs and Sunday to Saturday for the others", async () => {
    const cloud = installPanelCloud({});
    const week = { period: "weekly", selectedDate: "2026-12-16" } as const;
    renderInProviders(
      <>
        <KPIDashboard {...week} />
        <SalesDashboard {...week} />
        <MenuPerformanceDashboard {...week} />
        <InventoryDashboard {...week} />
      </>,
    );
    await waitFor(() => ANALYTICS.forEach((p) => expect(cloud.to(p)).toHaveLength(1)));
    expect(rangeOf(cloud.to("kpis")[0].url)).toEqual([
      "2026-12-13T18:30:00.000Z",
      "2026-12-20T18:29:59.999Z",
    ]);
    for (const path of ["sales", "menu-performance", "inventory"] as const) {
      expect(rangeOf(cloud.to(path)[0].url)).toEqual([
        "2026-12-12T18:30:00.000Z",
        "2026-12-19T18:29:59.999Z",
      ]);
    }
  });

  it("shows the five panels on the home route for today", async () => {
    const cloud = installPanelCloud({});
    renderInProviders(<DashboardHome />);
    await waitFor(() => expect(screen.getAllByRole("heading", { level: 2 })).toHaveLength(5));
    expect(screen.getAllByRole("heading", { level: 2 }).map((h) => h.textContent)).toEqual([
      "Key Performance Indicators",
      "Orders History",
      "Sales and Revenue",
      "Menu Performance",
      "Inventory Stock Analysis",
    ]);
    for (const path of ANALYTICS) {
      expect(rangeOf(cloud.to(path)[0].url)).toEqual([
        "2026-12-15T18:30:00.000Z",
        "2026-12-16T18:29:59.999Z",
      ]);
    }
  });
});

it("keeps the latest request's answer when a slow first answer arrives after it", async () => {
  const held: ((reply: CloudReply) => void)[] = [];
  installPanelCloud({
    kpis: () => new Promise<CloudReply>((resolve) => held.push(resolve)),
  });
  const ordersOf = (count: number) => ({
    body: kpiRecord({ revenue: { ...(kpiRecord().revenue as object), order_count: count } }),
  });
  const view = renderInProviders(<KPIDashboard period="daily" selectedDate="2026-12-16" />);
  await waitFor(() => expect(held).toHaveLength(1));
  view.rerender(<KPIDashboard period="weekly" selectedDate="2026-12-16" />);
  await waitFor(() => expect(held).toHaveLength(2));
  held[1](ordersOf(222));
  const orders = await screen.findByRole("article", { name: "Total Orders" });
  expect(orders).toHaveTextContent("222");
  held[0](ordersOf(111));
  await new Promise((resolve) => setTimeout(resolve, 50));
  expect(screen.getByRole("article", { name: "Total Orders" })).toHaveTextContent("222");
  expect(screen.queryByText("111")).toBeNull();
});

it("shows a panel that fails to draw as its error box while the others stay", async () => {
  const broken = {
    get topSellingItems(): never {
      throw new Error("unreadable record");
    },
  } as unknown as MenuPerformanceData;
  vi.spyOn(menuPerformanceService, "getMenuPerformanceData").mockResolvedValue(broken);
  installPanelCloud({ kpis: { body: kpiRecord() } });
  renderInProviders(<DashboardHome />);
  expect(await screen.findByRole("alert")).toHaveTextContent(
    "Error loading menu performance data: unreadable record",
  );
  await screen.findByRole("heading", { name: "Inventory Stock Analysis" });
  expect(screen.getByRole("heading", { name: "Key Performance Indicators" })).toBeInTheDocument();
  expect(screen.getByRole("heading", { name: "Sales and Revenue" })).toBeInTheDocument();
});

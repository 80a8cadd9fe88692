// Stands in the menu screen's item area until its grid and list views with
// their item actions and keys are built: it lists the active set's items,
// name and dish category, in the set's order, and nothing more.
import type { MenuItemResponse } from "../../types/menu";
import { MenuItemUIAdapter } from "../../utils/MenuItemUIAdapter";

export function MenuItemsPlaceholder({ items }: { items: readonly MenuItemResponse[] }) {
  const shown = MenuItemUIAdapter.fromApiList(items);
  return (
    <section className="mm-items-placeholder" aria-label="Menu items">
      <ul>
        {shown.map((item, position) => (
          <li key={position}>
            <span className="mm-items-placeholder__name">{item.dishName}</span>
            {" · "}
            <span className="mm-items-placeholder__category">{item.category}</span>
          </li>
        ))}
      </ul>
    </section>
  );
}
